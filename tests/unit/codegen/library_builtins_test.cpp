// The file, date, maths and console builtins where a program cannot reach
// them: names the lexer never lets through, console input fed by a pipe
// (carriage returns, long lines), and the native file helpers at failures a
// program cannot provoke (a full target, a file whose size is not known).

#include <gtest/gtest.h>

#include <llvm/IR/Verifier.h>
#include <llvm/Support/raw_ostream.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "codegen/builtin_registry.h"
#include "codegen_fixture.h"
#include "runtime/native/collector.h"

extern "C" {
char* zelvo_file_read(const char* path);
int64_t zelvo_file_size(const char* path);
int32_t zelvo_file_copy(const char* source, const char* target);
}

using namespace cg;

namespace {

template <typename... Arguments>
ExpressionPtr call(const std::string& name, Arguments... arguments) {
    return expr<CallExpression>(1, var(name), items(std::move(arguments)...));
}

// Runs the program with `input` as its standard input.
RunResult runWithInput(const TestProgram& test, const std::string& input) {
    FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    RunResult result = inChild([&] {
        dup2(fileno(in), 0);
        auto generator = test.generator();
        generator->generate();
        char name[] = "சோதனை.ஸெல்வோ";
        char* argv[] = {name, nullptr};
        int status = 0;
        return generator->executeJIT(1, argv, &status) ? status : 99;
    });
    std::fclose(in);
    return result;
}

std::string scratchFolder() {
    char pattern[] = "/tmp/zelvo-files-XXXXXX";
    return mkdtemp(pattern);
}

}  // namespace

TEST(LibraryBuiltins, EveryAliasResolvesToItsBuiltin) {
    const char* names[] = {
        "கோப்பு_எழுது", "கோப்பு_சேர்", "கோப்பு_படி", "கோப்பு_அழி", "கோப்பு_உள்ளதா", "கோப்பு_அளவு",
        "கோப்பு_பெயர்மாற்று", "கோப்பு_நகல்", "கோப்பகம்_உருவாக்கு", "கோப்பகம்_நீக்கு", "தற்போதைய_பாதை",
        "இப்போதுநேரம்", "தேதி", "நேரம்", "முழுவதும்",
        "வர்க்கமூலம்", "அடுக்கு", "தனிமதிப்பு", "சைன்", "காஸ்", "டேன்", "மடக்கு", "முழுமை", "முழுமையாக்கு",
        "மேல்எண்", "மேல்முழுமை", "கீழ்எண்", "கீழ்முழுமை", "குறைந்தபட்சம்", "குறைந்தது", "அதிகபட்சம்", "கூடியது",
        "சீரற்ற_எண்", "வாய்ப்பு_எண்", "அதிர்ஷ்ட_எண்",
        "உள்ளீடு", "கேள்", "வெளியேறு", "நிறுத்து", "சூழ்நிலை", "சுற்றுச்சூழல்", "கட்டளை", "இயக்கு", "தூங்கு",
        "தூங்கு_மில்லி",
    };
    for (const char* name : names) EXPECT_NE(findBuiltin(name), nullptr) << name;
}

// Names with Grantha letters never pass the lexer; built as trees they still work.
TEST(LibraryBuiltins, GranthaAliasesLowerLikeTheirSiblings) {
    TestProgram test;
    test.add(print(call("காஸ்", num("0")), str(" "), call("அதிர்ஷ்ட_எண்", num("5"), num("5"))));
    RunResult result = run(test);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "1.000000 5\n");
}

// The same lowering serves web builds: every builtin of these families, with
// arguments of every kind, gives a module the verifier accepts.
TEST(LibraryBuiltins, WebModuleVerifies) {
    TestProgram test;
    test.add(print(call("கோப்பு_எழுது", str("a"), num("5")), call("கோப்பு_படி", dec("1.5")),
                   call("கோப்பு_அழி", boolean("மெய்")), call("கோப்பு_உள்ளதா", str("a")), call("கோப்பு_அளவு", str("a")),
                   call("கோப்பு_பெயர்மாற்று", str("a"), str("b")), call("கோப்பு_நகல்", str("a"), str("b")),
                   call("கோப்பகம்_உருவாக்கு", str("d")), call("கோப்பகம்_நீக்கு", str("d")), call("தற்போதைய_பாதை")));
    test.add(print(call("தேதி"), call("நேரம்", call("இப்போதுநேரம்")), call("வர்க்கமூலம்", num("2")),
                   call("அடுக்கு", num("2"), dec("0.5")), call("தனிமதிப்பு", boolean("மெய்")), call("முழுமை", dec("2.5")),
                   call("குறைந்தபட்சம்", num("1"), dec("2.0")), call("சீரற்ற_எண்", num("1"), num("9")),
                   call("உள்ளீடு", dec("2.5")), call("சூழ்நிலை", str("HOME")), call("கட்டளை", str("true")),
                   call("தூங்கு", dec("0.5")), call("தூங்கு_மில்லி", num("1")), call("வெளியேறு", dec("1.0"))));
    auto generator = test.generator(kWebTarget);
    generator->generate();
    EXPECT_FALSE(llvm::verifyModule(*generator->module, &llvm::errs()));
}

TEST(ConsoleInput, LinesFromAPipe) {
    struct Case {
        const char* what;
        std::string input;
        std::string expected;  // three reads, each printed in brackets
    };
    const std::string long5000(5000, 'x');
    const Case cases[] = {
        {"carriage returns are dropped", "abc\r\nd\re\n", "[abc][de][]"},
        {"a long line comes back whole", long5000 + "\nnext\n", "[" + long5000 + "][next][]"},
        {"end of input without a line end", "last", "[last][][]"},
        {"no input at all", "", "[][][]"},
    };
    for (const Case& c : cases) {
        TestProgram test;
        for (int i = 0; i < 3; ++i) test.add(print(str("["), call("உள்ளீடு"), str("]")));
        RunResult result = runWithInput(test, c.input);
        std::string joined;
        for (char ch : result.out)
            if (ch != '\n') joined += ch;
        EXPECT_EQ(result.status, 0) << c.what << "\n" << result.err;
        EXPECT_EQ(joined, c.expected) << c.what;
    }
}

TEST(NativeFiles, ReadsFilesWhoseSizeIsNotKnownInAdvance) {
    // Files under /proc report size 0 yet have content.
    auto readText = [](const char* path) {
        char* text = zelvo_file_read(path);
        std::string copy = text;
        zelvo_free(text);
        return copy;
    };
    EXPECT_NE(readText("/proc/self/status").find("Name:"), std::string::npos);
    EXPECT_EQ(zelvo_file_size("/proc/self/status"), 0);
    EXPECT_EQ(readText(nullptr), "");
    EXPECT_EQ(readText("/dev/null"), "");
}

// A target that can take only part of the file: the copy fails and the
// partial target is gone, in a child so the file-size limit stays there.
TEST(NativeFiles, FailedCopyRemovesItsPartialTarget) {
    std::string folder = scratchFolder();
    std::string source = folder + "/source", target = folder + "/target";
    std::ofstream(source) << std::string(100000, 'z');
    RunResult result = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {10000, 10000};
        setrlimit(RLIMIT_FSIZE, &limit);
        int copied = zelvo_file_copy(source.c_str(), target.c_str());
        struct stat info;
        bool targetLeft = stat(target.c_str(), &info) == 0;
        return copied * 10 + (targetLeft ? 1 : 0);
    });
    EXPECT_EQ(result.status, 0) << "copy result * 10 + target left behind";
    EXPECT_EQ(zelvo_file_size(source.c_str()), 100000);
    std::system(("rm -rf " + folder).c_str());
}
