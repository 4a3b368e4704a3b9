#pragma once
// A request the service cannot answer, thrown by what resolves and answers it: its text is the one
// line the front end shows, after its own name ("velquon-route: ").

#include <string>

namespace velquon::service {

struct BadInput {
  std::string message;
};

}  // namespace velquon::service
