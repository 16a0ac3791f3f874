#pragma once

namespace Vexta {

// Kept for the SDK's surface: the embedded square is the cross-promotion module's own
// (CrossPromo's EmbeddedSquare); this class has no members.
class CrossPromoEmbeddedSquareService {};

}  // namespace Vexta
