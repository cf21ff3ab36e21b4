#pragma once

#include <algorithm>

#include "engine/math.h"

namespace summit {

// Where item `index` of `count` lies in rows of `columns` cells, the grid centred on the origin,
// and the scale that keeps it within `rows` rows' height.
struct ItemGrid {
  int count = 0, columns = 1, rows = 1;
  engine::Vec2 cell{100, 100};

  int RowCount() const { return std::max(1, (count + columns - 1) / columns); }
  float Scale() const { return RowCount() <= rows ? 1.0f : static_cast<float>(rows) / static_cast<float>(RowCount()); }
  engine::Vec3 Place(int index) const {
    const int row = index / columns;
    const int inRow = std::min(columns, count - row * columns);
    const float x = (static_cast<float>(index % columns) - static_cast<float>(inRow - 1) / 2) * cell.x;
    const float y = (static_cast<float>(RowCount() - 1) / 2 - static_cast<float>(row)) * cell.y;
    return {x * Scale(), y * Scale(), 0};
  }
};

}  // namespace summit
