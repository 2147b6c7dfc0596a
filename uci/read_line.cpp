#include "uci/read_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

bool ReadLine(FILE* File, char* Buffer, int BufferSize, bool* Overflow, int Kept) {
  int n = Kept > 0 && Kept < BufferSize ? Kept : 0;
  bool overflow = false;
  for (;;) {
    int c = getc(File);
    if (c == EOF) break;
    if (c == '\n' || c == '\r') {
      if (n == 0 && !overflow) continue;  // empty line, or the LF of CR LF
      break;
    }
    if (n < BufferSize - 1)
      Buffer[n++] = (char)c;
    else
      overflow = true;
  }
  if (BufferSize > 0) Buffer[n] = '\0';
  if (Overflow) *Overflow = overflow;
  return n > 0;
}

void SkipToLineEnd(FILE* File) {
  for (int c = getc(File); c != EOF && c != '\n' && c != '\r'; c = getc(File)) {
  }
}

bool InputAvailable() {
  termios saved;
  bool have_tty = tcgetattr(0, &saved) == 0;
  if (have_tty) {
    termios raw = saved;
    raw.c_lflag &= ~(ICANON | ECHO);
    tcsetattr(0, TCSANOW, &raw);
  }
  int flags = fcntl(0, F_GETFL);
  fcntl(0, F_SETFL, flags | O_NONBLOCK);
  int c = getc(stdin);
  if (have_tty) tcsetattr(0, TCSANOW, &saved);
  fcntl(0, F_SETFL, flags);
  if (c == EOF) {
    clearerr(stdin);  // "nothing waiting" must not stick as an error or end of input
    return false;
  }
  ungetc(c, stdin);
  return true;
}
