/*
 * Checks the coroutine task type: when a coroutine goes on, on which thread, and when its frame is
 * freed. A TaskCompletionSource plays the part of the outside work, and a Journal records what the
 * coroutine did. The fixture makes the test thread the main thread and adds the system that drains
 * its queue, so Step runs resumptions queued by other threads.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "framework/utility/main_thread_queue_drain.h"
#include "framework/utility/task.h"
#include "framework/utility/task_completion_source.h"
#include "framework/utility/thread_utility.h"
#include "tests/framework/framework_fixture.h"

namespace {

using Tessarin::Utility::Task;
using Tessarin::Utility::TaskCompletionSource;
using Tessarin::Utility::ThreadUtility;

// Records what a coroutine saw, and whether its frame is gone.
struct Journal {
  std::vector<std::string> lines;
  std::thread::id resumedOn;
  bool frameDestroyed = false;
};

// Lives inside the coroutine, so its destructor runs when the body ends and also when a suspended
// frame is destroyed. The flag therefore shows that the coroutine's locals are gone, not that it
// finished; the journal lines tell the two apart.
struct FrameGuard {
  Journal& journal;
  ~FrameGuard() { journal.frameDestroyed = true; }
};

// The journal is held by reference and must outlive the coroutine. The source task is taken by
// value, so the frame keeps its own.
Task<int> AddOne(Task<int> source, Journal& journal) {
  FrameGuard guard{journal};
  journal.lines.push_back("started");
  const int value = co_await source;
  journal.resumedOn = std::this_thread::get_id();
  journal.lines.push_back("got " + std::to_string(value));
  co_return value + 1;
}

Task<int> Twice(Task<int> first, Task<int> second) {
  const int a = co_await first;
  const int b = co_await second;
  co_return a * 10 + b;
}

class TaskTest : public framework_testing::FrameworkTest {
 protected:
  TaskTest() {
    ThreadUtility::Reset();
    ThreadUtility::SetMainThreadId();
    engine.GetSystem<Tessarin::Utility::MainThreadQueueDrain>();
  }
  ~TaskTest() override { ThreadUtility::Reset(); }
};

TEST_F(TaskTest, ACoroutineRunsToItsFirstWaitAndGoesOnWithTheValue) {
  TaskCompletionSource<int> source;
  Journal journal;
  Task<int> task = AddOne(source.task(), journal);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"started"});
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_THROW(task.Result(), Tessarin::InvalidOperationException);

  // The coroutine goes on inside this call, because both the wait and the result belong to the
  // main thread. The task is therefore complete as soon as it returns, with 41 + 1 = 42.
  EXPECT_TRUE(source.TrySetResult(41));
  EXPECT_FALSE(source.TrySetResult(7));  // the first outcome wins
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result(), 42);
  EXPECT_TRUE(journal.frameDestroyed);

  // Waiting on tasks that are already complete does not suspend.
  EXPECT_EQ(Twice(Task<int>::FromResult(4), Task<int>::FromResult(2)).Result(), 42);
}

TEST_F(TaskTest, AnErrorTravelsThroughEveryWaitingCoroutine) {
  TaskCompletionSource<int> source;
  Journal journal;
  // The error comes out of the wait in AddOne, ends that task as faulted, and is thrown again at
  // the first wait in Twice, which never gets to its second.
  Task<int> task = Twice(AddOne(source.task(), journal), Task<int>::FromResult(1));
  source.TrySetException(std::make_exception_ptr(std::runtime_error("platform failed")));
  ASSERT_TRUE(task.IsFaulted());
  try {
    task.Result();
    ADD_FAILURE() << "the error was not rethrown";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "platform failed");
  }
  EXPECT_TRUE(journal.frameDestroyed);
}

TEST_F(TaskTest, AWaitStartedOnTheMainThreadGoesOnThereWhenTheAnswerComesFromAnotherThread) {
  TaskCompletionSource<int> source;
  Journal journal;
  Task<int> task = AddOne(source.task(), journal);
  std::optional<int> thenValue;
  std::thread::id thenThread;
  task.Then([&](const Task<int>& done) {
    thenValue = done.Result();
    thenThread = std::this_thread::get_id();
  });

  // After the join the result is certainly set, so a task that is still incomplete shows that the
  // coroutine did not go on in the worker.
  std::thread([&] { source.TrySetResult(1); }).join();
  EXPECT_FALSE(task.IsCompleted());  // queued for the main thread
  Step();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(journal.resumedOn, std::this_thread::get_id());
  EXPECT_EQ(thenValue, 2);
  EXPECT_EQ(thenThread, std::this_thread::get_id());
}

TEST_F(TaskTest, AWaitStartedOnAnotherThreadGoesOnWhereTheAnswerComes) {
  TaskCompletionSource<int> source;
  std::thread::id thenThread;
  // The thread that registered the callback has ended before the result is set. With no main
  // thread wait to honour, the callback runs inside TrySetResult, so no Step is needed.
  std::thread([&] { source.task().Then([&](const Task<int>&) { thenThread = std::this_thread::get_id(); }); }).join();
  source.TrySetResult(1);
  EXPECT_EQ(thenThread, std::this_thread::get_id());
}

TEST_F(TaskTest, AWaitNothingCanEndAnyMoreIsDestroyedWithoutGoingOn) {
  Journal journal;
  Task<int> task;
  {
    TaskCompletionSource<int> source;
    task = AddOne(source.task(), journal);
    EXPECT_FALSE(journal.frameDestroyed);
  }  // the only completer goes unanswered
  // Holding the task does not keep the coroutine alive: once the source is gone nothing could
  // resume it. The task simply stays incomplete.
  EXPECT_TRUE(journal.frameDestroyed);
  EXPECT_EQ(journal.lines, std::vector<std::string>{"started"});
  EXPECT_FALSE(task.IsCompleted());

  // Waiting on the abandoned task ends the same way.
  Journal second;
  AddOne(task, second);
  EXPECT_TRUE(second.frameDestroyed);
  EXPECT_EQ(second.lines, std::vector<std::string>{"started"});
}

TEST_F(TaskTest, AResumptionQueuedForTheMainThreadThatNeverRunsFreesTheCoroutine) {
  TaskCompletionSource<int> source;
  Journal journal;
  // The returned task is dropped at once, yet the coroutine lives on, because the source can still
  // resume it.
  AddOne(source.task(), journal);
  std::thread([&] { source.TrySetResult(1); }).join();
  EXPECT_FALSE(journal.frameDestroyed);
  ThreadUtility::Reset();  // the queue is dropped, as at the end of a process
  EXPECT_TRUE(journal.frameDestroyed);
  // The result was set, but there is no line with the value: the frame was freed without being
  // resumed.
  EXPECT_EQ(journal.lines, std::vector<std::string>{"started"});
}

}  // namespace
