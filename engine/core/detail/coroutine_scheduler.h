#pragma once

#include <memory>
#include <vector>

#include "engine/core/coroutine.h"

namespace engine {

// The engine's own record of one running coroutine; nothing outside the scheduler and
// coroutine.cpp reads it (behaviours hold a CoroutineHandle). A record ends once: finished is
// set by Finish and never cleared; the scheduler drops finished records after its step.
struct CoroutineRecord {
  Coroutine::Handle handle;  // the frame; emptied by Finish, which destroys it
  Ref<Behaviour> owner;
  bool owned = false;          // set at launch when a behaviour started it (children inherit it); never cleared
  bool running = false;        // set by Resume around the frame's resume, cleared when it suspends or ends
  bool finished = false;       // set by Finish; never cleared
  bool stopRequested = false;  // set by RequestStop; a running record finishes when it next suspends
  std::vector<std::weak_ptr<CoroutineRecord>> waiters;   // resumed when this one ends
  std::vector<std::weak_ptr<CoroutineRecord>> children;  // stopped when this one ends
};

// Runs the engine's coroutines: resumes them in the order they were started, in the
// frame's coroutine step and at the end of the frame. Internal to the engine: behaviours start
// and stop coroutines through Behaviour.
class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  // Runs `routine` up to its first wait and answers its handle; an empty routine answers an
  // empty handle. With an owner it stops when the owner is gone or inactive.
  CoroutineHandle Start(Coroutine routine, Behaviour* owner);
  // Stops the coroutine behind `handle` (at its next suspension if it is running); an ended
  // or empty handle does nothing.
  void Stop(const CoroutineHandle& handle);
  // Stops every coroutine `owner` started; null does nothing.
  void StopAllOwnedBy(const Behaviour* owner);
  // Stops every coroutine.
  void StopAll();

  // The frame's coroutine step, after Update: resumes each coroutine whose wait is over.
  void RunUpdateStep();
  // The end-of-frame step: resumes the coroutines waiting for the frame's end.
  void RunEndOfFrameStep();
  // Whether the end-of-frame step is running now.
  bool inEndOfFrameStep() const { return inEndOfFrame_; }
  // How many coroutines have not ended.
  std::size_t runningCount() const;

  // Starts `child` for the coroutine behind `parent`; false when it ended at once.
  bool StartChild(Coroutine child, CoroutineRecord* parent);
  // Has `waiter` resumed when `awaited` ends.
  void AddWaiter(CoroutineRecord& awaited, CoroutineRecord* waiter);

 private:
  std::shared_ptr<CoroutineRecord> Launch(Coroutine::Handle handle, Ref<Behaviour> owner, bool owned);
  void Resume(CoroutineRecord& record);
  void Finish(CoroutineRecord& record, bool resumeWaitersNow);
  void RequestStop(CoroutineRecord& record);
  bool Ready(CoroutineRecord& record, bool endOfFrame);
  void RunStep(bool endOfFrame);
  std::shared_ptr<CoroutineRecord> Find(const CoroutineRecord* record) const;

  std::vector<std::shared_ptr<CoroutineRecord>> records_;
  int depth_ = 0;               // nested steps running; records are dropped only at 0
  bool inEndOfFrame_ = false;   // set by RunStep for the end-of-frame step, cleared when it ends
};

}  // namespace engine
