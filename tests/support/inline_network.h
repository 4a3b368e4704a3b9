#pragma once
// Small networks written in a test as the text of a network file, read by the network file's own
// reader and checks (network/network_file.h) as any file is, and the model and engine over one.
// A text that does not load throws with the reader's "file:line:column: message", which fails the
// test that wrote it.

#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/route_engine.h"
#include "network/network_file.h"
#include "network/network_model.h"

namespace velquon::testing {

inline NetworkDescription NetworkFromToml(std::string_view toml, std::string_view fileName = "inline.toml") {
  auto read = ParseNetworkFile(toml, fileName);
  if (const auto* error = std::get_if<LoadError>(&read)) throw std::runtime_error(ErrorLine(*error));
  return std::get<NetworkDescription>(std::move(read));
}

// The model of the network in the text, and an engine over it.
class InlineNetwork {
 public:
  explicit InlineNetwork(std::string_view toml) : model_(NetworkFromToml(toml)), engine_(model_) {}
  InlineNetwork(const InlineNetwork&) = delete;
  InlineNetwork& operator=(const InlineNetwork&) = delete;
  InlineNetwork(InlineNetwork&&) = delete;
  InlineNetwork& operator=(InlineNetwork&&) = delete;
  ~InlineNetwork() = default;

  [[nodiscard]] const NetworkModel& Model() const { return model_; }
  [[nodiscard]] const LineLists& Lines() const { return model_.Lines(); }
  [[nodiscard]] const RouteEngine& Engine() const { return engine_; }

 private:
  NetworkModel model_;
  RouteEngine engine_;
};

// Three lines with the ids 1, 300 and 3000 through the same stations s0, s1, ... at (0,0),
// (10,0), ..., all named "S": at each station a rider changes to either other line. Each hop takes
// 1 minute; hop i is firstMetres plus i times metresStep metres.
inline std::string TripleLinesToml(int stations, int firstMetres, int metresStep) {
  std::string toml = "format = 1\nname = \"Triple\"\n[map]\nwidth = 1000\nheight = 100\n";
  for (int i = 0; i < stations; ++i) {
    toml += "[[station]]\nid = \"s" + std::to_string(i) + "\"\nname = \"S\"\nposition = [" +
            std::to_string(i * 10) + ", 0]\n";
  }
  for (const char* line : {"1", "300", "3000"}) {
    toml += "[[line]]\nid = \"" + std::string(line) + "\"\nname = \"L" + line +
            "\"\ncolour = \"#000000\"\nstops = [";
    for (int i = 0; i < stations; ++i) {
      toml += "[\"s" + std::to_string(i) + "\"";
      if (i + 1 < stations) toml += ", " + std::to_string(firstMetres + i * metresStep) + ", 1], ";
    }
    toml += "]]\n";
  }
  return toml;
}

}  // namespace velquon::testing
