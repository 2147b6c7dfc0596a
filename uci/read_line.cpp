#include "uci/read_line.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

char gLine[BufferSize];
int gLineLength = 0;
bool gLineTooLong = false;

bool TakeLineChar(int c) {
  if (c == EOF || c == '\n' || c == '\r') {
    // An over-long line keeps BufferSize - 1 characters, so it is never empty.
    if (gLineLength == 0) return false;
    gLine[gLineLength] = '\0';
    return true;
  }
  if (gLineLength < BufferSize - 1)
    gLine[gLineLength++] = (char)c;
  else
    gLineTooLong = true;
  return false;
}

bool ReadLine(FILE* File) {
  for (;;) {
    const int c = getc(File);
    if (TakeLineChar(c)) return true;
    if (c == EOF) return false;
  }
}

void ClearLine() {
  gLineLength = 0;
  gLineTooLong = false;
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
