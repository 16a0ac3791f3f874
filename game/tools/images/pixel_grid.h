#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace FeskTools {

// One 8-bit RGBA pixel.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Color32&, const Color32&) = default;
};

// Pixels indexed [row, column].
class PixelGrid {
 public:
  PixelGrid() = default;
  // A grid of `rows` by `columns` transparent pixels; a negative size throws std::invalid_argument.
  PixelGrid(int rows, int columns) : rows_(rows), columns_(columns) {
    if (rows < 0 || columns < 0) throw std::invalid_argument("a pixel grid cannot have a negative size");
    // Widening before the multiplication keeps a large rows x columns product from overflowing
    // int.
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
  }

  // The grid's size.
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // std::out_of_range outside the grid.
  Color32& at(int row, int column) { return cells_[Index(row, column)]; }
  const Color32& at(int row, int column) const { return cells_[Index(row, column)]; }
  // The nearest pixel inside the grid: what a filter reads past the border.
  const Color32& Clamped(int row, int column) const {
    // On an empty grid there is no nearest pixel, and at() throws.
    return at(row < 0 ? 0 : (row >= rows_ ? rows_ - 1 : row), column < 0 ? 0 : (column >= columns_ ? columns_ - 1 : column));
  }

  friend bool operator==(const PixelGrid&, const PixelGrid&) = default;

 private:
  std::size_t Index(int row, int column) const {
    // Without the column check, column == columns_ would silently reach the first pixel of the
    // next row. In a grid of 2 rows and 3 columns, (1, 2) gives 1 * 3 + 2 = 5, the last cell.
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_) throw std::out_of_range("outside the pixel grid");
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
  }

  int rows_ = 0;
  int columns_ = 0;
  std::vector<Color32> cells_;
};

}  // namespace FeskTools
