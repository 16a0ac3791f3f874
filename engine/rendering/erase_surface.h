#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

// A cover over a rectangle that a round brush rubs away to reveal what lies below (a scratch
// card). The rectangle is divided into a grid of cells; a cell is erased once the brush
// covers its centre. Points are in the rectangle's own space (for example a touch position
// already mapped into the card). Every change of the erased share raises erasedShareChanged.
class EraseSurface : public Component {
 public:
  // A whole cover of 64 x 64 cells over the unit square at the origin.
  EraseSurface();

  // Both setters start over with a whole cover; sizes must be positive, anything else throws
  // std::invalid_argument.
  void SetRect(glm::vec2 min, glm::vec2 size);
  void SetResolution(int columns, int rows);
  glm::vec2 rectMin() const { return rectMin_; }
  glm::vec2 rectSize() const { return rectSize_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // The brush's radius in the rectangle's units (0.05 by default); a negative one erases as 0.
  float brushRadius() const { return brushRadius_; }
  void SetBrushRadius(float radius) { brushRadius_ = radius; }

  // Erases the cells the brush covers at one point; points outside the rectangle erase nothing.
  void EraseAt(glm::vec2 point) { EraseStroke(point, point); }
  // Erases every cell the brush covers as it moves in a straight line from one point to the other.
  void EraseStroke(glm::vec2 from, glm::vec2 to);
  // Puts the whole cover back.
  void Reset();

  // Whether a cell is erased; false for a cell outside the grid.
  bool IsErased(int column, int row) const;
  // One byte a cell, row by row from the rectangle's minimum corner: 1 erased, 0 covered.
  const std::vector<std::uint8_t>& mask() const { return mask_; }
  // Erased cells over all cells, in [0, 1].
  float erasedShare() const;

  // Raised with the new erased share after a stroke erased something, and with 0 when Reset
  // puts back a cover that had erased cells (the setters above raise nothing).
  Event<float>& erasedShareChanged() { return erasedShareChanged_; }

 private:
  void Rebuild();

  glm::vec2 rectMin_{0.0f};
  glm::vec2 rectSize_{1.0f};
  int columns_ = 64;
  int rows_ = 64;
  float brushRadius_ = 0.05f;
  std::vector<std::uint8_t> mask_;
  int erased_ = 0;
  Event<float> erasedShareChanged_;
};

}  // namespace engine
