#pragma once
// An opaque picture as runs of one colour along each row: the map is mostly ground and long
// strokes, so its 2.7 MB of pixels take about 230 kB this way, and any band of rows expands
// straight into a paint buffer. Written by velquon-raw-pixels at build time, read by the window.
//
// All 32-bit words in this machine's byte order: width, height, the number of colours, the
// colours (0xffRRGGBB), then height + 1 offsets into the runs where each row's runs begin (the
// last one is where they end), then the runs, each (length << 16) | colour index.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace velquon::art {

struct PixelRuns {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::span<const std::uint32_t> colours;
  std::span<const std::uint32_t> rowStarts;
  std::span<const std::uint32_t> runs;
};

inline constexpr std::uint32_t kLongestRun = 0xffffU;

// `pixels` row after row, `width` to a row; at most 65,536 colours.
[[nodiscard]] inline std::vector<std::uint32_t> EncodePixelRuns(std::span<const std::uint32_t> pixels,
                                                                std::uint32_t width, std::uint32_t height) {
  std::map<std::uint32_t, std::uint32_t> indexOf;
  std::vector<std::uint32_t> colours;
  std::vector<std::uint32_t> rowStarts;
  std::vector<std::uint32_t> runs;
  for (std::uint32_t y = 0; y < height; ++y) {
    rowStarts.push_back(static_cast<std::uint32_t>(runs.size()));
    for (std::uint32_t x = 0; x < width;) {
      const std::uint32_t colour = pixels[std::size_t{y} * width + x];
      std::uint32_t length = 1;
      while (x + length < width && length < kLongestRun &&
             pixels[std::size_t{y} * width + x + length] == colour)
        ++length;
      const auto [found, added] = indexOf.try_emplace(colour, static_cast<std::uint32_t>(colours.size()));
      if (added) colours.push_back(colour);
      runs.push_back((length << 16U) | found->second);
      x += length;
    }
  }
  rowStarts.push_back(static_cast<std::uint32_t>(runs.size()));
  std::vector<std::uint32_t> words{width, height, static_cast<std::uint32_t>(colours.size())};
  words.insert(words.end(), colours.begin(), colours.end());
  words.insert(words.end(), rowStarts.begin(), rowStarts.end());
  words.insert(words.end(), runs.begin(), runs.end());
  return words;
}

// The runs in `words`, or none (width 0) where the words do not hold a whole, consistent picture.
[[nodiscard]] inline PixelRuns ReadPixelRuns(std::span<const std::uint32_t> words) {
  if (words.size() < 3) return {};
  const std::uint32_t width = words[0];
  const std::uint32_t height = words[1];
  const std::size_t colourCount = words[2];
  if (words.size() < 3 + colourCount + height + 1) return {};
  PixelRuns read{
      width, height, words.subspan(3, colourCount), words.subspan(3 + colourCount, height + 1), {}};
  read.runs = words.subspan(3 + colourCount + height + 1);
  if (read.rowStarts.front() != 0 || read.rowStarts.back() != read.runs.size()) return {};
  for (std::uint32_t y = 0; y < height; ++y) {
    if (read.rowStarts[y] > read.rowStarts[y + 1]) return {};
    std::uint32_t covered = 0;
    for (std::uint32_t i = read.rowStarts[y]; i < read.rowStarts[y + 1]; ++i) {
      if ((read.runs[i] & 0xffffU) >= colourCount) return {};
      covered += read.runs[i] >> 16U;
    }
    if (covered != width) return {};
  }
  return read;
}

// Rows [first, first + count) into `out`, `stride` words from one row to the next.
inline void ExpandPixelRuns(const PixelRuns& picture, std::uint32_t first, std::uint32_t count,
                            std::uint32_t* out, std::size_t stride) {
  for (std::uint32_t y = first; y < first + count; ++y, out += stride) {
    std::uint32_t* pixel = out;
    for (std::uint32_t i = picture.rowStarts[y]; i < picture.rowStarts[y + 1]; ++i) {
      const std::uint32_t run = picture.runs[i];
      pixel = std::fill_n(pixel, run >> 16U, picture.colours[run & 0xffffU]);
    }
  }
}

}  // namespace velquon::art
