/*
 * Tracks how far a lifetime revenue has climbed through a list of floors and builds event names
 * from floor values. Start sets the position silently, and Advance continues from there and
 * reports each floor it passes.
 */
#include "sdk/revenue/revenue_floors.h"

#include <charconv>

namespace Vexta {

RevenueFloors::RevenueFloors(std::vector<double> floors, Reach reach) : floors_(std::move(floors)), reach_(reach) {}

bool RevenueFloors::Reaches(double lifetimeRevenue, double floor) const {
  return reach_ == Reach::Above ? lifetimeRevenue > floor : lifetimeRevenue >= floor;
}

void RevenueFloors::Start(double lifetimeRevenue) {
  actual_ = 0;
  // The walk stops at the first floor not reached. With floors 0, 0.1 and 0.5 and a lifetime of
  // exactly 0.1, the index is 0 for Above and 1 for AtLeast.
  for (int i = 1; i < static_cast<int>(floors_.size()) && Reaches(lifetimeRevenue, floors_[i]); ++i) actual_ = i;
}

void RevenueFloors::Advance(double lifetimeRevenue, const std::function<void(int, double)>& reached) {
  for (int i = actual_ + 1; i < static_cast<int>(floors_.size()) && Reaches(lifetimeRevenue, floors_[i]); ++i) {
    // The index moves before the callback runs, so the callback already sees the new position.
    actual_ = i;
    reached(i, floors_[i]);
  }
}

std::string InvariantNumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string OverFloorEventName(double floor) {
  std::string text = InvariantNumberText(floor);
  for (char& c : text) {
    if (c == '.') c = '_';
  }
  return "ad_revenue_over_" + text;
}

std::string FacebookFloorEventName(double floor) {
  char text[48];
  // Fixed format with two decimals always writes a point to split at: 2.5 becomes "2.50", then
  // "ad_revenue_2_50_usd".
  const auto result = std::to_chars(text, text + sizeof text, floor, std::chars_format::fixed, 2);
  std::string whole(text, result.ptr);
  const auto point = whole.find('.');
  const std::string fraction = whole.substr(point + 1);
  whole.resize(point);
  return "ad_revenue_" + whole + "_" + fraction + "_usd";
}

}  // namespace Vexta
