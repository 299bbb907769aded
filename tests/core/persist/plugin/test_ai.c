/* A stand-in AI plug-in for the loader's tests. It remembers what it was
   given so the test can ask it back. Built twice: complete, and with
   NO_AI_CALL to show that a library lacking an export is refused. */

static void* seen[3];
static int last_request = -1;

void ai_set(void* game, void* menus, void* sysrec) {
  seen[0] = game;
  seen[1] = menus;
  seen[2] = sysrec;
}

#ifndef NO_AI_CALL
int ai_call(int request) {
  last_request = request;
  return request + 100;
}
#endif

void* test_ai_seen(int i) { return i >= 0 && i < 3 ? seen[i] : 0; }

int test_ai_last_request(void) { return last_request; }
