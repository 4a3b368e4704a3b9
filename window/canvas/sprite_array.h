#pragma once
// An indexed array of sprites grown from its element 0: the template stays hidden in the layout
// and further elements are hidden copies of it, made and destroyed at run time.

#include <map>

#include "window/canvas/sprite.h"

namespace velquon {

class SpriteArray {
 public:
  SpriteArray() = default;
  SpriteArray(const SpriteArray&) = delete;
  SpriteArray& operator=(const SpriteArray&) = delete;

  void SetElement0(Sprite* element0) { elements_[0] = element0; }

  // nullptr when the array has no element of that index.
  [[nodiscard]] Sprite* Element(int index) const;
  [[nodiscard]] int HighestIndex() const { return elements_.rbegin()->first; }

  // A hidden copy of element 0 (same picture and place) at a free index above 0.
  Sprite* Create(int index);
  // Deletes a copy at once, so no widget outlives its element; element 0 is never destroyed.
  void Destroy(int index);

 private:
  std::map<int, Sprite*> elements_{{0, nullptr}};  // the widgets belong to their Qt parent
};

}  // namespace velquon
