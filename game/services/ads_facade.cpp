/*
 * Keeps the one bound ads facade in an atomic shared pointer, so a caller of Bound() holds its
 * facade alive even when another is bound meanwhile.
 */
#include "game/services/ads_facade.h"

#include <atomic>

namespace Halvork {

namespace {
std::atomic<std::shared_ptr<IAdsFacade>>& Binding() {
  // Created on first use, so a facade can be bound even during static initialisation.
  static std::atomic<std::shared_ptr<IAdsFacade>> binding;
  return binding;
}
}  // namespace

std::shared_ptr<IAdsFacade> IAdsFacade::Bound() { return Binding().load(); }
void IAdsFacade::Bind(std::shared_ptr<IAdsFacade> facade) { Binding().store(std::move(facade)); }

}  // namespace Halvork
