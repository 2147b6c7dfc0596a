#pragma once
#include <string>

// The engine binary as a GUI sees it: a child process on two pipes.
class EngineProcess {
 public:
  // The engine of this build, or the binary at Binary; with CaptureErrors
  // its standard error goes to a file read by Errors().
  explicit EngineProcess(const char* Binary = nullptr, bool CaptureErrors = false);
  // Another engine binary whose standard error goes to the file StderrPath
  // when one is given (else it shares the caller's).
  explicit EngineProcess(const std::string& Binary, const std::string& StderrPath = "");
  ~EngineProcess();
  EngineProcess(const EngineProcess&) = delete;
  EngineProcess& operator=(const EngineProcess&) = delete;

  void Send(const std::string& Text);  // written as is, no line end added
  // The same, appending what the engine prints meanwhile to Out, so that
  // neither side waits for the other however much both have to write;
  // gives up after a minute without progress. Text of up to PIPE_BUF
  // bytes arrives in one piece.
  void SendReading(const std::string& Text, std::string& Out);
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
  // How the process ended, once Wait has seen it end ("exit status 0", "signal 6").
  std::string HowItEnded() const { return how_; }
  // What it wrote to standard error (with CaptureErrors).
  std::string Errors() const;
  // The signal that ended the process, 0 when it exited or has not been reaped.
  int Signal() const { return signal_; }
  int Pid() const { return pid_; }

 private:
  void Start(const char* Binary, const char* StderrPath);
  std::string ReadUntil(const std::string& Prefix, bool Whole, int TimeoutMs);
  int pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  bool reaped_ = false;
  int status_ = -1;
  std::string how_ = "running";
  int errors_ = -1;  // the file of its standard error
  int signal_ = 0;
};

// The move of the last "bestmove" line in Output; empty when there is none.
std::string BestMove(const std::string& Output);

// Runs the engine on Input with end of input after it; returns its output and exit status.
std::string RunEngine(const std::string& Input, int* ExitStatus);
