// A process killed with SIGKILL keeps what it flushed and nothing it did not. The child is a
// fork of this test; it opens its own store (a connection never crosses a fork) and tells the
// parent through a pipe when it has reached the point where it should be killed.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/backend/SqliteSettingsStore.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace backend {
namespace {

using testing_support::TempDir;

// The child's work; it calls ready() when it may be killed and then goes on (or waits).
using ChildWork =
    std::function<void(SqliteSettingsStore& store, const std::function<void()>& ready)>;

constexpr int kReadyDeadlineMs = 60000;

// Runs `work` in a child process and kills it with SIGKILL once it said ready. Returns
// false when the child died or left before saying so.
bool RunChildAndKillIt(const std::filesystem::path& dataDir, const ChildWork& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    close(pipeEnds[0]);
    try {
      std::ostringstream diagnostics;
      auto store = SqliteSettingsStore::Open(dataDir, diagnostics).store;
      work(*store, [&] {
        const char byte = 'r';
        if (write(pipeEnds[1], &byte, 1) != 1) _exit(4);
      });
      for (;;) pause();
    } catch (...) {
      _exit(3);
    }
  }
  close(pipeEnds[1]);
  // A child that never says ready (stuck on a lock, say) is killed after its deadline.
  pollfd readyEnd{pipeEnds[0], POLLIN, 0};
  char byte = 0;
  const bool answered = poll(&readyEnd, 1, kReadyDeadlineMs) == 1;
  EXPECT_TRUE(answered) << "killed the store's child process: not ready within " << kReadyDeadlineMs
                        << " ms";
  const bool ready = answered && read(pipeEnds[0], &byte, 1) == 1;
  close(pipeEnds[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  return ready && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

std::unique_ptr<SqliteSettingsStore> Reopen(const std::filesystem::path& dataDir) {
  std::ostringstream diagnostics;
  auto result = SqliteSettingsStore::Open(dataDir, diagnostics);
  EXPECT_EQ(result.warning, "");
  return std::move(result.store);
}

TEST(SqliteSettingsStoreCrash, KeepsWhatWasFlushedBeforeTheKill) {
  TempDir dir;
  ASSERT_TRUE(RunChildAndKillIt(dir.Path(), [](SqliteSettingsStore& store, const auto& ready) {
    store.SetString("data", std::string(3000, 'd'));
    store.SetFloat("GameTime", 42.5f);
    store.Flush();
    ready();
  }));
  auto store = Reopen(dir.Path());
  EXPECT_EQ(store->GetString("data"), std::string(3000, 'd'));
  EXPECT_EQ(store->GetFloat("GameTime"), 42.5f);
}

TEST(SqliteSettingsStoreCrash, KeepsTheOldValuesWhenKilledBeforeTheFlush) {
  TempDir dir;
  ASSERT_TRUE(RunChildAndKillIt(dir.Path(), [](SqliteSettingsStore& store, const auto& ready) {
    store.SetString("data", "old");
    store.SetFloat("GameTime", 1.0f);
    store.Flush();
    store.SetString("data", "new");
    store.SetFloat("GameTime", 2.0f);
    store.SetString("Time", "never flushed");
    ready();
  }));
  auto store = Reopen(dir.Path());
  EXPECT_EQ(store->GetString("data"), "old");
  EXPECT_EQ(store->GetFloat("GameTime"), 1.0f);
  EXPECT_FALSE(store->HasKey("Time"));
}

TEST(SqliteSettingsStoreCrash, AFlushInterruptedByTheKillIsAllOrNothing) {
  // Every flush writes the same number under its keys and a long text between them; whenever
  // the kill lands, what is read back is one whole flush. A save's few keys go in one
  // statement, a flush of many in several within one transaction.
  for (const int keys : {2, 40}) {
    SCOPED_TRACE(std::to_string(keys) + " keys a flush");
    auto key = [](int k) { return "key." + std::to_string(100 + k); };
    TempDir dir;
    ASSERT_TRUE(RunChildAndKillIt(dir.Path(), [&](SqliteSettingsStore& store, const auto& ready) {
      for (int round = 1;; ++round) {
        for (int k = 0; k < keys; ++k) {
          store.SetFloat(key(k), static_cast<float>(round));
          if (k == keys / 2)
            store.SetString("payload", std::string(4000, static_cast<char>('a' + round % 26)));
        }
        store.Flush();
        if (round == 20) ready();
      }
    }));
    auto store = Reopen(dir.Path());
    const float round = store->GetFloat(key(0), -1.0f);
    EXPECT_GE(round, 20.0f);
    for (int k = 1; k < keys; ++k) EXPECT_EQ(store->GetFloat(key(k), -2.0f), round) << key(k);
    EXPECT_EQ(store->GetString("payload"),
              std::string(4000, static_cast<char>('a' + static_cast<int>(round) % 26)));
  }
}

}  // namespace
}  // namespace backend
