// pwchild: the child program of the runner's tests.
//   pwchild silent            writes nothing
//   pwchild write N           writes N bytes to standard output in one write
//   pwchild stderr TEXT       writes TEXT to standard error
//   pwchild sleep MS          sleeps MS milliseconds
//   pwchild args FILE ...     writes every argument after FILE to FILE, each ended by NUL
//
// Started under the name "pdftotext" it is a fake converter, called as the converter is
// (INPUT OUTPUT options...; OUTPUT "-" is the standard output), that does what the environment
// variable PW_FAKE says:
//   partial   writes half a text to OUTPUT, says "Syntax Error: ..." and ends with status 1
//   slow      sleeps 400 ms, then writes "finished" to OUTPUT
//   hang      writes the start of a text to OUTPUT, then sleeps ten minutes
//   timed     sleeps as many milliseconds as the digits in INPUT's name say, then writes
//             "finished" to OUTPUT
//   family    starts a child that sleeps ten minutes, writes its number to the file named by
//             PW_FAKE_PID, and waits for it
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int FakeConverter(int argc, char** argv)
{
    const char* fake = std::getenv("PW_FAKE");
    const std::string mode = fake ? fake : "";
    if (argc < 3)
        return 99;
    const auto write = [&](const std::string& text) {
        const bool standard = std::strcmp(argv[2], "-") == 0;
        FILE* out = standard ? stdout : std::fopen(argv[2], "wb");
        if (!out)
            return false;
        std::fwrite(text.data(), 1, text.size(), out);
        return standard ? std::fflush(out) == 0 : std::fclose(out) == 0;
    };
    if (mode == "partial") {
        write("the first half of the te");
        std::fputs("Syntax Error: Couldn't read page 2\n", stderr);
        return 1;
    }
    if (mode == "slow") {
        ::usleep(400 * 1000);
        return write("finished\n") ? 0 : 2;
    }
    if (mode == "family") {
        const pid_t child = ::fork();
        if (child == 0) {
            ::sleep(600);
            ::_exit(0);
        }
        const char* pidFile = std::getenv("PW_FAKE_PID");
        if (FILE* out = pidFile ? std::fopen(pidFile, "w") : nullptr) {
            std::fprintf(out, "%d\n", int(child));
            std::fclose(out);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return 0;
    }
    if (mode == "timed") {
        const std::string input = argv[1];
        std::string digits;
        for (const char c : input.substr(input.rfind('/') == std::string::npos ? 0 : input.rfind('/') + 1))
            if (c >= '0' && c <= '9')
                digits += c;
        ::usleep(useconds_t(digits.empty() ? 0 : std::atoi(digits.c_str())) * 1000);
        return write("finished\n") ? 0 : 2;
    }
    if (mode == "hang") {
        write("the start of a te");
        ::sleep(600);
        return 0;
    }
    return 99;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string self = argv[0];
    if (self.size() >= 9 && self.compare(self.size() - 9, 9, "pdftotext") == 0)
        return FakeConverter(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "silent";
    if (mode == "write" && argc > 2) {
        const std::string bytes(std::size_t(std::atoi(argv[2])), 'x');
        return ::write(1, bytes.data(), bytes.size()) == ssize_t(bytes.size()) ? 0 : 1;
    }
    if (mode == "stderr" && argc > 2)
        return ::write(2, argv[2], std::strlen(argv[2])) >= 0 ? 0 : 1;
    if (mode == "sleep" && argc > 2) {
        ::usleep(useconds_t(std::atoi(argv[2])) * 1000);
        return 0;
    }
    if (mode == "args" && argc > 2) {
        FILE* out = std::fopen(argv[2], "wb");
        if (!out)
            return 1;
        for (int i = 3; i < argc; ++i)
            std::fwrite(argv[i], 1, std::strlen(argv[i]) + 1, out);
        return std::fclose(out) == 0 ? 0 : 1;
    }
    return 0;
}
