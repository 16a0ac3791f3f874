#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Vexta {

// A list of revenue floors, ascending from 0, and the index of the last one the lifetime
// revenue has reached. A floor is reached when the lifetime is strictly above it (`Above`) or
// at least at it (`AtLeast`); the walk announces each newly reached floor once, in order.
// Floor 0 is where every walk starts and is never announced.
class RevenueFloors {
 public:
  enum class Reach { Above, AtLeast };

  // A walk over `floors` (ascending, from 0) that reaches a floor by `reach`.
  RevenueFloors(std::vector<double> floors, Reach reach);

  // The index from a stored lifetime: the last floor it has reached by this list's rule, so a
  // floor the lifetime sits exactly on is still announced when an `Above` walk passes it.
  void Start(double lifetimeRevenue);
  // Moves past every floor `lifetimeRevenue` now reaches, calling `reached(index, floor)` for
  // each in order.
  void Advance(double lifetimeRevenue, const std::function<void(int index, double floor)>& reached);

  // The index of the last floor reached, and the floors.
  int actual() const { return actual_; }
  const std::vector<double>& floors() const { return floors_; }

 private:
  bool Reaches(double lifetimeRevenue, double floor) const;

  std::vector<double> floors_;
  Reach reach_;
  int actual_ = 0;
};

// The Firebase and AppsFlyer event of a floor: "ad_revenue_over_" and the floor in its
// shortest invariant form with "." as "_" ("ad_revenue_over_0_1", "ad_revenue_over_2").
std::string OverFloorEventName(double floor);
// The Facebook event of a floor: "ad_revenue_" + whole + "_" + two-digit fraction + "_usd"
// ("ad_revenue_0_10_usd", "ad_revenue_50_00_usd").
std::string FacebookFloorEventName(double floor);
// The shortest text that reads back as `value`, invariant ("0.1", "2", "1e-07").
std::string InvariantNumberText(double value);

}  // namespace Vexta
