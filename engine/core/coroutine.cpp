/*
 * Runs coroutine bodies cooperatively: a co_await writes what it waits for into the promise, and
 * the scheduler resumes the body once that wait is over. Launch and StartChild make a record for a
 * body and run it at once; later steps resume the records that are ready and stop those whose
 * owner is gone or inactive. Finish alone destroys a started body, stops its children and wakes
 * its waiters. Ended records stay listed while a step is under way, so its indices stay valid.
 */
#include "engine/core/coroutine.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/detail/coroutine_scheduler.h"
#include "engine/core/engine.h"
#include "engine/core/exception_boundary.h"
#include "engine/core/time.h"

namespace engine {

namespace detail {

void WaitAwaitable::await_suspend(Coroutine::Handle h) {
  CoroutineWait& w = h.promise().wait;
  w = std::move(wait);
  // Ready compares this stamp with the current frame, which keeps frame and time waits from ending
  // in the frame that began them.
  w.frame = Time::frameCount();
  w.duringEndOfFrame = Engine::Current().coroutines().inEndOfFrameStep();
  // MakeWait stored a duration; adding the clock turns it into a deadline, so 2 seconds asked for
  // at 10.5 gives 12.5.
  if (w.kind == CoroutineWait::Kind::ScaledSeconds) w.until += Time::timeAsDouble();
  if (w.kind == CoroutineWait::Kind::RealSeconds) w.until += Time::unscaledTimeAsDouble();
}

}  // namespace detail

namespace {
detail::WaitAwaitable MakeWait(CoroutineWait::Kind kind, double seconds = 0, std::function<bool()> condition = {}) {
  CoroutineWait wait;
  wait.kind = kind;
  wait.until = seconds;
  wait.condition = std::move(condition);
  return {std::move(wait)};
}
}  // namespace

detail::WaitAwaitable NextFrame() { return MakeWait(CoroutineWait::Kind::NextFrame); }
detail::WaitAwaitable WaitForEndOfFrame() { return MakeWait(CoroutineWait::Kind::EndOfFrame); }
detail::WaitAwaitable WaitForSeconds(float seconds) { return MakeWait(CoroutineWait::Kind::ScaledSeconds, seconds); }
detail::WaitAwaitable WaitForSecondsRealtime(float seconds) {
  return MakeWait(CoroutineWait::Kind::RealSeconds, seconds);
}
detail::WaitAwaitable WaitUntil(std::function<bool()> condition) {
  return MakeWait(CoroutineWait::Kind::Until, 0, std::move(condition));
}
detail::WaitAwaitable WaitWhile(std::function<bool()> condition) {
  // Inverting the condition lets the Until kind serve both waits.
  return MakeWait(CoroutineWait::Kind::Until, 0, [c = std::move(condition)] { return !c(); });
}

// A false result resumes the parent at once, for an empty child or one that ended in its first
// run.
bool Coroutine::await_suspend(Handle parent) {
  return Engine::Current().coroutines().StartChild(std::move(*this), parent.promise().record);
}

bool CoroutineHandle::IsRunning() const {
  auto record = record_.lock();
  return record && !record->finished;
}

void CoroutineHandle::await_suspend(Coroutine::Handle waiter) const {
  CoroutineWait& w = waiter.promise().wait;
  w = {};
  w.kind = CoroutineWait::Kind::Child;
  w.child = record_;
  // Ready never ends a Child wait, so the waiter must be listed with the awaited record for Finish
  // to wake it.
  if (auto record = record_.lock()) Engine::Current().coroutines().AddWaiter(*record, waiter.promise().record);
}

// ---- scheduler ----------------------------------------------------------------------------

CoroutineScheduler::~CoroutineScheduler() { StopAll(); }

std::shared_ptr<CoroutineRecord> CoroutineScheduler::Launch(Coroutine::Handle handle, Ref<Behaviour> owner, bool owned) {
  auto record = std::make_shared<CoroutineRecord>();
  record->handle = handle;
  record->owner = owner;
  record->owned = owned;
  handle.promise().record = record.get();
  // Listed before the first run, because a body that awaits something at once needs Find to locate
  // its record.
  records_.push_back(record);
  Resume(*record);
  return record;
}

CoroutineHandle CoroutineScheduler::Start(Coroutine routine, Behaviour* owner) {
  Coroutine::Handle handle = routine.Release();
  if (!handle) return {};
  return CoroutineHandle(Launch(handle, Ref<Behaviour>(owner), owner != nullptr));
}

bool CoroutineScheduler::StartChild(Coroutine child, CoroutineRecord* parent) {
  Coroutine::Handle handle = child.Release();
  if (!handle) return false;
  std::shared_ptr<CoroutineRecord> parentRecord = Find(parent);
  CoroutineWait& wait = parent->handle.promise().wait;
  wait = {};
  wait.kind = CoroutineWait::Kind::Child;
  // The child joins before it runs, so that a parent it ends at once is resumed by the caller.
  auto record = std::make_shared<CoroutineRecord>();
  record->handle = handle;
  // Sharing the parent's owner makes the child stop with it when the owner is deactivated.
  record->owner = parent->owner;
  record->owned = parent->owned;
  handle.promise().record = record.get();
  records_.push_back(record);
  parent->children.push_back(record);
  wait.child = record;
  Resume(*record);
  // No waiter is registered yet, so Finish had nobody to wake; the parent simply runs on without
  // suspending.
  if (record->finished) {
    wait = {};
    return false;
  }
  record->waiters.push_back(parentRecord);
  return true;
}

void CoroutineScheduler::AddWaiter(CoroutineRecord& awaited, CoroutineRecord* waiter) {
  awaited.waiters.push_back(Find(waiter));
}

// Turns the raw pointer kept in a promise back into the shared record, so that waiter lists can
// hold it weakly.
std::shared_ptr<CoroutineRecord> CoroutineScheduler::Find(const CoroutineRecord* record) const {
  for (const auto& r : records_) {
    if (r.get() == record) return r;
  }
  return nullptr;
}

void CoroutineScheduler::Resume(CoroutineRecord& record) {
  // A body already on the call stack must not be resumed again.
  if (record.finished || record.running) return;
  record.running = true;
  record.handle.resume();
  record.running = false;
  if (record.handle.done()) {
    if (auto error = record.handle.promise().error) LogEscapedException(error);
    Finish(record, true);
  } else if (record.stopRequested) {
    Finish(record, false);
  }
}

void CoroutineScheduler::Finish(CoroutineRecord& record, bool resumeWaitersNow) {
  if (record.finished) return;
  // Set before the body is destroyed, so a call coming back from a destructor returns at the check
  // above.
  record.finished = true;
  // Destroying the frame runs the destructors of its locals, which may call back into us.
  Coroutine::Handle handle = std::exchange(record.handle, {});
  auto children = std::move(record.children);
  auto waiters = std::move(record.waiters);
  if (handle) handle.destroy();
  // This ends a child the stopped parent was still awaiting; finished children are ignored by
  // RequestStop.
  for (auto& weakChild : children) {
    if (auto child = weakChild.lock()) RequestStop(*child);
  }
  for (auto& weakWaiter : waiters) {
    auto waiter = weakWaiter.lock();
    if (!waiter || waiter->finished || waiter->stopRequested) continue;
    if (resumeWaitersNow) {
      waiter->handle.promise().wait = {};
      Resume(*waiter);
    } else {
      // Resumed in the next coroutine step.
      CoroutineWait& w = waiter->handle.promise().wait;
      w = {};
      w.kind = CoroutineWait::Kind::NextFrame;
      // Stamped one frame back so that Ready's test already holds: in frame 100 the stamp is 99.
      w.frame = Time::frameCount() - 1;
    }
  }
}

void CoroutineScheduler::RequestStop(CoroutineRecord& record) {
  if (record.finished) return;
  if (record.running) {
    // A running body cannot be destroyed under itself, so Resume carries out the stop once it
    // suspends.
    record.stopRequested = true;
  } else {
    record.stopRequested = true;
    Finish(record, false);
  }
}

void CoroutineScheduler::Stop(const CoroutineHandle& handle) {
  if (auto record = handle.record_.lock()) RequestStop(*record);
}

void CoroutineScheduler::StopAllOwnedBy(const Behaviour* owner) {
  if (!owner) return;
  // Walks by index and rereads the size, since destructors run by a stop may start coroutines and
  // grow the list.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    auto record = records_[i];
    if (record->owned && !record->finished && record->owner.get() == owner) RequestStop(*record);
  }
}

void CoroutineScheduler::StopAll() {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    auto record = records_[i];
    RequestStop(*record);
  }
  // A step under way still indexes the list and erases the ended records itself when it is over.
  if (depth_ == 0) records_.clear();
}

std::size_t CoroutineScheduler::runningCount() const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [](const auto& r) { return !r->finished; }));
}

bool CoroutineScheduler::Ready(CoroutineRecord& record, bool endOfFrame) {
  const CoroutineWait& w = record.handle.promise().wait;
  const int frame = Time::frameCount();
  using Kind = CoroutineWait::Kind;
  // A wait made earlier in frame 7 ends in that frame's end-of-frame step; one made during that
  // step waits for frame 8.
  if (endOfFrame) return w.kind == Kind::EndOfFrame && (frame > w.frame || !w.duringEndOfFrame);
  switch (w.kind) {
    case Kind::None: return true;
    case Kind::NextFrame: return frame > w.frame;
    case Kind::EndOfFrame: return false;
    // Both tests must hold: a wait of 0 seconds begun in frame 7 has reached its deadline but goes
    // on in frame 8 at the earliest.
    case Kind::ScaledSeconds: return frame > w.frame && Time::timeAsDouble() >= w.until;
    case Kind::RealSeconds: return frame > w.frame && Time::unscaledTimeAsDouble() >= w.until;
    case Kind::Until: {
      bool done = false;
      // Assumed failed until the condition returns, because an exception skips the line that
      // clears the flag.
      bool failed = true;
      CallGuarded([&] {
        done = w.condition();
        failed = false;
      });
      if (failed) {
        RequestStop(record);
        return false;
      }
      return done;
    }
    case Kind::Child: return false;
  }
  return false;
}

void CoroutineScheduler::RunStep(bool endOfFrame) {
  ++depth_;
  inEndOfFrame_ = endOfFrame;
  // Coroutines started during the walk are appended and so still visited in this step.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    auto record = records_[i];
    if (record->finished || record->running) continue;
    // A null owner stops only a coroutine that was started with one; those launched without an
    // owner run on.
    if (record->owned) {
      Behaviour* owner = record->owner.get();
      if (!owner || !owner->gameObject()->activeInHierarchy()) {
        RequestStop(*record);
        continue;
      }
    }
    if (Ready(*record, endOfFrame)) Resume(*record);
  }
  inEndOfFrame_ = false;
  // Only the outermost step erases, as a nested one would shift the records under the outer loop's
  // index.
  if (--depth_ == 0) std::erase_if(records_, [](const auto& r) { return r->finished; });
}

void CoroutineScheduler::RunUpdateStep() { RunStep(false); }
void CoroutineScheduler::RunEndOfFrameStep() { RunStep(true); }

}  // namespace engine
