#pragma once

namespace platform::vendors {

// Drops every installed vendor SDK, so each goes back to a fresh simulation on next use
// (tests call it between cases).
void ResetVendors();

}  // namespace platform::vendors
