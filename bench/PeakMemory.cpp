// peak-memory PROGRAM ARG...: runs the program and prints the most memory it
// held resident, in bytes. A process counts the memory of the one that
// forked it until it starts its own program, so a program measured straight
// from the large benchmark process would be charged for the benchmark's
// memory; started from this small one, it is charged at most this.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: peak-memory PROGRAM ARG...\n");
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) return 1;
    if (child == 0) {
        if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "peak-memory: %s did not finish cleanly\n", argv[1]);
        return 1;
    }
    std::printf("%ld\n", usage.ru_maxrss * 1024L);  // Linux counts kilobytes
    return 0;
}
