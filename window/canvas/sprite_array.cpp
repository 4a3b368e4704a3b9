/*
 * Looks up, adds and deletes sprites by index in a map, so indices may have gaps.
 */
#include "window/canvas/sprite_array.h"

namespace velquon {

Sprite* SpriteArray::Element(int index) const {
  const auto found = elements_.find(index);
  return found == elements_.end() ? nullptr : found->second;
}

Sprite* SpriteArray::Create(int index) {
  // Slot 0 holds null until SetElement0, which must therefore run before the first copy is made.
  const Sprite* element0 = elements_.at(0);
  if (index <= 0 || elements_.contains(index)) return nullptr;
  Sprite* copy = element0->MakeCopy();
  elements_[index] = copy;
  return copy;
}

void SpriteArray::Destroy(int index) {
  if (index <= 0) return;
  const auto found = elements_.find(index);
  if (found == elements_.end()) return;
  delete found->second;
  elements_.erase(found);
}

}  // namespace velquon
