// Process creation alone: the baseline that startup_bench holds the programs against.
int main() {
  return 0;
}
