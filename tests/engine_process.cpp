/*
 * Starts the engine as a child process and talks to it through two pipes, one for its input and
 * one for its output. Start forks and wires the pipes; the sending and reading methods then work
 * on the two descriptors kept by the parent. Reads wait in poll against a fixed deadline, so a
 * silent engine cannot hang a test. Wait reaps the child once and stores how it ended, and the
 * destructor closes the input, waits, and kills the child if it is still running.
 */
#include "tests/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdlib>

namespace {

// A steady clock, so that a change of the system time does not move a deadline.
long long NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

EngineProcess::EngineProcess(const char* Binary, bool CaptureErrors) {
  if (CaptureErrors) {
    char name[] = "/tmp/quelm-stderr-XXXXXX";
    // Opened before Start, because the child gets this descriptor through the fork.
    errors_ = mkstemp(name);
    if (errors_ < 0) abort();
    // The name goes at once; the file itself lives on until its last descriptor is closed, so no
    // run leaves it behind.
    unlink(name);
  }
  Start(Binary ? Binary : QUELM_BINARY, nullptr);
}

EngineProcess::EngineProcess(const std::string& Binary, const std::string& StderrPath) {
  Start(Binary.c_str(), StderrPath.empty() ? nullptr : StderrPath.c_str());
}

void EngineProcess::Start(const char* Binary, const char* StderrPath) {
  signal(SIGPIPE, SIG_IGN);  // a test must fail, not die, when the engine has gone
  int in[2], out[2];
  // Close-on-exec, so that an engine started later does not hold this
  // one's pipes open: its end of input must come when this side closes.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) abort();
  pid_ = fork();
  if (pid_ < 0) abort();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    // The copies made by dup2 are not close-on-exec, so descriptors 0, 1 and 2 survive execl.
    if (errors_ >= 0) dup2(errors_, 2);
    if (StderrPath) {
      const int err = open(StderrPath, O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (err >= 0 && err != 2) {
        dup2(err, 2);
        close(err);
      }
    }
    close(in[0]);
    close(in[1]);
    close(out[0]);
    close(out[1]);
    execl(Binary, Binary, (char*)nullptr);
    // Reached only when execl fails. _exit skips the parent's exit handlers and buffered output
    // copied by the fork; Wait then reports 127.
    _exit(127);
  }
  // The parent must drop the child's ends: while it held the write end of the output pipe, reading
  // would never see end of file.
  close(in[0]);
  close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
}

EngineProcess::~EngineProcess() {
  CloseInput();
  // Wait also returns -1 for a child ended by a signal, so reaped_ is asked again: a reaped pid
  // may already belong to another process.
  if (!reaped_ && Wait(5000) == -1 && !reaped_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (from_child_ >= 0) close(from_child_);
  if (errors_ >= 0) close(errors_);
}

std::string EngineProcess::Errors() const {
  std::string text;
  char buf[4096];
  ssize_t n;
  // pread keeps its own position. The child shares this descriptor's file offset, and moving it
  // would change where its next error text lands.
  for (off_t at = 0; errors_ >= 0 && (n = pread(errors_, buf, sizeof buf, at)) > 0; at += n)
    text.append(buf, (size_t)n);
  return text;
}

void EngineProcess::Send(const std::string& Text) {
  size_t done = 0;
  while (done < Text.size()) {
    ssize_t n = write(to_child_, Text.data() + done, Text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // With SIGPIPE ignored, writing to an engine that has gone fails here, and the rest of Text
      // is dropped without a report.
      return;
    }
    done += (size_t)n;
  }
}

void EngineProcess::SendReading(const std::string& Text, std::string& Out) {
  // Non-blocking, so that a write the pipe cannot take whole waits here,
  // reading, rather than in the kernel.
  const int flags = fcntl(to_child_, F_GETFL);
  fcntl(to_child_, F_SETFL, flags | O_NONBLOCK);
  size_t done = 0;
  // Restarted after each successful write, so the limit is on time without progress and not on the
  // whole transfer.
  long long stuck_since = NowMs();
  while (done < Text.size() && to_child_ >= 0 && NowMs() - stuck_since < 60000) {
    pollfd p[2] = {{to_child_, POLLOUT, 0}, {from_child_, POLLIN, 0}};
    if (poll(p, 2, 1000) < 0 && errno != EINTR) break;
    if (p[1].revents & POLLIN) ReadSome(Out, 0);
    if (p[0].revents & (POLLERR | POLLHUP)) break;  // the engine has gone
    if (!(p[0].revents & POLLOUT)) continue;
    // A write of up to PIPE_BUF bytes goes in whole or not at all, so a
    // short line is never split.
    const size_t size = std::min<size_t>(Text.size() - done, PIPE_BUF);
    const ssize_t n = write(to_child_, Text.data() + done, size);
    if (n < 0 && errno != EINTR && errno != EAGAIN) break;
    if (n > 0) {
      done += (size_t)n;
      stuck_since = NowMs();
    }
  }
  // Back to blocking mode, which Send relies on: it would take EAGAIN for a failure.
  if (to_child_ >= 0) fcntl(to_child_, F_SETFL, flags);
}

void EngineProcess::CloseInput() {
  if (to_child_ >= 0) close(to_child_);
  // Makes a second call harmless; the destructor always makes one.
  to_child_ = -1;
}

bool EngineProcess::ReadSome(std::string& Out, int TimeoutMs) {
  pollfd p{from_child_, POLLIN, 0};
  // A negative timeout would make poll wait forever. A deadline already passed counts as 0, which
  // still takes output that is ready.
  if (poll(&p, 1, TimeoutMs < 0 ? 0 : TimeoutMs) <= 0) return false;
  char buf[4096];
  ssize_t n = read(from_child_, buf, sizeof buf);
  if (n <= 0) return false;
  Out.append(buf, (size_t)n);
  return true;
}

std::string EngineProcess::ReadAvailable(int TimeoutMs) {
  std::string out;
  long long end = NowMs() + TimeoutMs;
  while (ReadSome(out, (int)(end - NowMs()))) {
  }
  return out;
}

// Whether Out holds a whole line that begins with Prefix (and is Prefix itself when Whole).
static bool HasLine(const std::string& Out, const std::string& Prefix, bool Whole) {
  size_t at = 0;
  // Only text closed by a line end is looked at, so a half-received line never matches. With
  // Whole, "readyok" matches the line "readyok" but not "readyok 1".
  for (size_t end; (end = Out.find('\n', at)) != std::string::npos; at = end + 1)
    if (Out.compare(at, Prefix.size(), Prefix) == 0 && (!Whole || end - at == Prefix.size()))
      return true;
  return false;
}

std::string EngineProcess::ReadUntil(const std::string& Prefix, bool Whole, int TimeoutMs) {
  std::string out;
  long long end = NowMs() + TimeoutMs;
  while (!HasLine(out, Prefix, Whole))
    if (!ReadSome(out, (int)(end - NowMs()))) break;
  // May hold text beyond the line found; it is not kept for the next call, so the caller must look
  // for it here.
  return out;
}

std::string EngineProcess::ReadUntilLine(const std::string& Line, int TimeoutMs) {
  return ReadUntil(Line, true, TimeoutMs);
}

std::string EngineProcess::ReadUntilLineStarting(const std::string& Prefix, int TimeoutMs) {
  return ReadUntil(Prefix, false, TimeoutMs);
}

std::string EngineProcess::ReadToEnd(int TimeoutMs) {
  std::string out;
  long long end = NowMs() + TimeoutMs;
  for (;;) {
    pollfd p{from_child_, POLLIN, 0};
    int left = (int)(end - NowMs());
    if (left <= 0 || poll(&p, 1, left) <= 0) break;
    char buf[4096];
    ssize_t n = read(from_child_, buf, sizeof buf);
    if (n <= 0) break;  // the engine closed its output
    out.append(buf, (size_t)n);
  }
  return out;
}

int EngineProcess::Wait(int TimeoutMs) {
  long long end = NowMs() + TimeoutMs;
  // Polls every 2 ms, at least once even with a timeout of 0. After the child is reaped, later
  // calls return the stored status.
  while (!reaped_) {
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      reaped_ = true;
      // A signal gives -1, as a timeout does; Signal and HowItEnded tell them apart.
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      how_ = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                               : "signal " + std::to_string(WTERMSIG(status));
      signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      break;
    }
    if (NowMs() >= end) return -1;
    usleep(2000);
  }
  return status_;
}

std::string BestMove(const std::string& Output) {
  const size_t at = Output.rfind("bestmove ");
  if (at == std::string::npos) return "";
  // 9 is the length of "bestmove ". From "bestmove e2e4 ponder e7e5" this gives "e2e4"; with
  // nothing after the move, substr stops at the end of the text.
  const size_t start = at + 9, end = Output.find_first_of(" \n", start);
  return Output.substr(start, end - start);
}

std::string RunEngine(const std::string& Input, int* ExitStatus) {
  EngineProcess engine;
  engine.Send(Input);
  engine.CloseInput();
  std::string out = engine.ReadToEnd(20000);
  int status = engine.Wait(20000);
  if (ExitStatus) *ExitStatus = status;
  return out;
}
