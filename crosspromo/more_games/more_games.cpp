#include "crosspromo/more_games/more_games.h"

#include "crosspromo/more_games/more_games_controller.h"
#include "framework/utility/errors.h"
#include "framework/utility/exceptions.h"

namespace Tessarin::CrossPromo {

void MoreGames::Show() {
  if (isDestroyed_) {
    Utility::Exceptions::Throw(InvalidOperationException(DestroyedError));
    return;
  }
  if (const auto controller = MoreGamesController::controller()) controller->ShowMoreGames();
}

}  // namespace Tessarin::CrossPromo
