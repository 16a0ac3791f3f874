#pragma once

#include <memory>
#include <vector>

#include "engine/core/coroutine.h"

namespace engine {

struct CoroutineRecord {
  Coroutine::Handle handle;
  Ref<Behaviour> owner;
  bool owned = false;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  std::vector<std::weak_ptr<CoroutineRecord>> waiters;   // resumed when this one ends
  std::vector<std::weak_ptr<CoroutineRecord>> children;  // stopped when this one ends
};

// Runs the engine's coroutines: resumes them in the order they were started, in the
// frame's coroutine step and at the end of the frame.
class CoroutineScheduler {
 public:
  CoroutineScheduler() = default;
  ~CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

  CoroutineHandle Start(Coroutine routine, Behaviour* owner);
  void Stop(const CoroutineHandle& handle);
  void StopAllOwnedBy(const Behaviour* owner);
  void StopAll();

  void RunUpdateStep();
  void RunEndOfFrameStep();
  bool inEndOfFrameStep() const { return inEndOfFrame_; }
  std::size_t runningCount() const;

  // Starts `child` for the coroutine behind `parent`; false when it ended at once.
  bool StartChild(Coroutine child, CoroutineRecord* parent);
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
  int depth_ = 0;
  bool inEndOfFrame_ = false;
};

}  // namespace engine
