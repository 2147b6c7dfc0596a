#pragma once
#include <string>

// The engine binary as a GUI sees it: a child process on two pipes.
class EngineProcess {
 public:
  EngineProcess();  // the engine of this build
  // Another engine binary; its standard error goes to StderrPath when one is
  // given (else it shares the caller's).
  explicit EngineProcess(const std::string& Binary, const std::string& StderrPath = "");
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  void Send(const std::string& Text);  // written as is, no line end added
  void CloseInput();                   // the GUI goes away: end of input

  // Output that arrives within TimeoutMs (empty if none).
  std::string ReadAvailable(int TimeoutMs);
  // Reads until a line equal to Line has arrived (or TimeoutMs passes); returns all read.
  std::string ReadUntilLine(const std::string& Line, int TimeoutMs);
  // The same for a whole line that begins with Prefix.
  std::string ReadUntilLineStarting(const std::string& Prefix, int TimeoutMs);
  // Reads everything until the engine closes its output, then reaps it.
  std::string ReadToEnd(int TimeoutMs);
  // Appends one piece of output if some arrives within TimeoutMs; false if none did.
  bool ReadSome(std::string& Out, int TimeoutMs);

  // Waits for the process to end; the exit status, or -1 if it did not exit normally in time.
  int Wait(int TimeoutMs);
  // The signal that ended the process, 0 when it exited or has not been reaped.
  int Signal() const { return signal_; }
  int Pid() const { return pid_; }

 private:
  std::string ReadUntil(const std::string& Prefix, bool Whole, int TimeoutMs);
  int pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  int signal_ = 0;
};

// The move of the last "bestmove" line in Output; empty when there is none.
std::string BestMove(const std::string& Output);

// Runs the engine on Input with end of input after it; returns its output and exit status.
std::string RunEngine(const std::string& Input, int* ExitStatus);
