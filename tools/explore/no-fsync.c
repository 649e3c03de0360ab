/* Preloaded into the explorers' shares (run-shards.sh): a world is thrown away after its sequence, and a process
   killed at a break point loses nothing the page cache holds, so nothing need reach the disk; without this, every
   save of every world waits for the disk, and shares side by side queue there. */
int fsync(int fd) {
  (void)fd;
  return 0;
}

int fdatasync(int fd) {
  (void)fd;
  return 0;
}
