/*
 * Tracks which cells of a rectangular grid a round brush has wiped, and reports the erased share
 * through an event. A stroke is mapped to a range of cells, and each cell there whose centre lies
 * within the brush radius of the segment is marked in the mask. The count of erased cells always
 * matches the mask, and changing the rectangle or the resolution clears both.
 */
#include "engine/rendering/erase_surface.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  // A stroke without length, such as a single tap, has no direction to project on, so the distance
  // to its start is used.
  const float t = lengthSquared > 0 ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return glm::length(point - (a + t * ab));
}

}  // namespace

EraseSurface::EraseSurface() { Rebuild(); }

void EraseSurface::SetRect(glm::vec2 min, glm::vec2 size) {
  // Phrased so that NaN is refused as well; a size of 0 would later divide by zero.
  if (!(size.x > 0 && size.y > 0)) throw std::invalid_argument("an erase surface needs a rectangle of positive size");
  rectMin_ = min;
  rectSize_ = size;
  Rebuild();
}

void EraseSurface::SetResolution(int columns, int rows) {
  if (columns <= 0 || rows <= 0) throw std::invalid_argument("an erase surface needs at least one cell each way");
  columns_ = columns;
  rows_ = rows;
  Rebuild();
}

void EraseSurface::Rebuild() {
  mask_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  erased_ = 0;
}

void EraseSurface::Reset() {
  // Read before Rebuild sets the count to 0; a surface that was already clean raises no event.
  const bool changed = erased_ > 0;
  Rebuild();
  if (changed) erasedShareChanged_.Invoke(0.0f);
}

void EraseSurface::EraseStroke(glm::vec2 from, glm::vec2 to) {
  const glm::vec2 cell = rectSize_ / glm::vec2(columns_, rows_);
  const float radius = std::max(0.0f, brushRadius_);
  // Only the cells of the stroke's bounding box (widened by the brush) can be reached.
  const glm::vec2 low = (glm::min(from, to) - radius - rectMin_) / cell;
  // Both corners are in cell units. With cells 1 wide from 0, a stroke at x = 2.5 with radius 1
  // spans 1.5 to 3.5, so columns 1 to 4 are tried and the distance test drops column 4.
  const glm::vec2 high = (glm::max(from, to) + radius - rectMin_) / cell;
  // One NaN or infinity makes the whole sum non-finite, and such a value could not be turned into
  // a cell index.
  if (!std::isfinite(low.x + low.y + high.x + high.y)) return;
  // Clamped while still a float, because converting one beyond the range of int is undefined. A
  // stroke outside the rectangle ends up on edge cells, which the distance test then judges.
  const auto toCell = [](float at, int count) { return static_cast<int>(std::clamp(at, 0.0f, count - 1.0f)); };
  const int firstColumn = toCell(std::floor(low.x), columns_);
  const int lastColumn = toCell(std::ceil(high.x), columns_);
  const int firstRow = toCell(std::floor(low.y), rows_);
  const int lastRow = toCell(std::ceil(high.y), rows_);
  int newlyErased = 0;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      std::uint8_t& state = mask_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + column];
      // Cells erased earlier are skipped, so none is counted twice.
      if (state) continue;
      const glm::vec2 center = rectMin_ + (glm::vec2(column, row) + 0.5f) * cell;
      if (DistanceToSegment(center, from, to) <= radius) {
        state = 1;
        ++newlyErased;
      }
    }
  }
  if (newlyErased > 0) {
    // The count is updated before the event, so listeners see the new share, once per stroke.
    erased_ += newlyErased;
    erasedShareChanged_.Invoke(erasedShare());
  }
}

bool EraseSurface::IsErased(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return false;
  return mask_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + column] != 0;
}

float EraseSurface::erasedShare() const { return static_cast<float>(erased_) / static_cast<float>(mask_.size()); }

}  // namespace engine
