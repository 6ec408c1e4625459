/* A program with nothing but the resources it is linked with, for check_resources.py's own
   tests (pe/CMakeLists.txt). */
int main(void) { return 0; }
