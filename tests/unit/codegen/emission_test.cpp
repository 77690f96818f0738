// Object files for the host and the web, and in-memory runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "codegen_fixture.h"

using namespace cg;

namespace {

// Takes generated programs to their two ends: object files on disk, and execution inside the
// current process. The emission tests check the leading bytes of the files, link and run a host
// executable, and look at the errors for a bad triple or path. The execution tests run inside a
// child process, so that output, exit status and open descriptors can be observed from outside. In
// them generate comes before executeJIT, and some insert an extra call into main between the two.
// This helper returns exactly count bytes, with zeros in place of what a short or absent file
// cannot supply.
std::string firstBytes(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return bytes;
}

// The process id keeps test processes running side by side from overwriting each other's files.
// Within one process the suffix must differ for files that exist at the same time.
std::string scratchPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("zelvo_codegen_" + std::to_string(getpid()) + name)).string();
}

}  // namespace

TEST(Emission, ObjectsForHostAndWeb) {
    TestProgram test;
    test.add(print(str("வணக்கம்")));
    std::string host = scratchPath(".o");
    auto generator = test.generator();
    generator->generate();
    ASSERT_TRUE(generator->emitObjectFile(host, ""));
    // The literal is split because a hex escape takes every hex digit that follows. Written as one
    // piece, the E of ELF would become part of the escape.
    EXPECT_EQ(firstBytes(host, 4), "\x7f" "ELF");

    std::string web = scratchPath(".wasm.o");
    auto webGenerator = test.generator(kWebTarget);
    webGenerator->generate();
    ASSERT_TRUE(webGenerator->emitObjectFile(web, "wasm32-unknown-emscripten"));
    // The length is given explicitly because the first byte is zero. Built from the bare literal,
    // the expected string would be empty.
    EXPECT_EQ(firstBytes(web, 4), std::string("\0asm", 4));
    std::filesystem::remove(host);
    std::filesystem::remove(web);
}

// Executables are PIE; the object must link as one and print the same.
TEST(Emission, HostObjectLinksAsPositionIndependentExecutable) {
    const char* clang = "/usr/lib/llvm-22/bin/clang";
    if (!std::filesystem::exists(clang)) GTEST_SKIP() << "no LLVM 22 clang";
    TestProgram test;
    test.add(print(list(num("5000000"), str("அ"))));
    std::string object = scratchPath("_pie.o");
    std::string program = scratchPath("_pie");
    auto generator = test.generator();
    generator->generate();
    ASSERT_TRUE(generator->emitObjectFile(object, ""));
    const std::string runtime = std::string(ZELVO_BUILD_DIR) + "/திரட்டு/";
    // The -pie flag makes the linker refuse code that relies on fixed addresses, so a wrong
    // relocation choice in the object shows up as a failed link.
    std::string link = std::string(clang) + " -fuse-ld=lld -pie " + object + " " + runtime + "native_runtime.o " +
                       runtime + "libgc.a -o " + program + " -lm";
    ASSERT_EQ(std::system(link.c_str()), 0);
    FILE* output = popen(program.c_str(), "r");
    // The duplicate gives drain a descriptor of its own and leaves the stream's descriptor to
    // pclose. The output is read to the end before pclose waits for the program and returns its
    // status.
    std::string text = drain(dup(fileno(output)));
    EXPECT_EQ(pclose(output), 0);
    EXPECT_EQ(text, "[5000000, அ]\n");
    std::filesystem::remove(object);
    std::filesystem::remove(program);
}

TEST(Emission, FailuresAreReportedAndReturnFalse) {
    TestProgram test;
    RunResult badTriple = inChild([&] {
        auto generator = test.generator();
        generator->generate();
        bool ok = generator->emitObjectFile(scratchPath(".x"), "nonsense-unknown-nowhere");
        // The value 7 stands for a returned false. It differs from 0 for success and from the 1
        // used for fatal errors, so the test can tell that emitObjectFile came back to its caller.
        return ok ? 0 : 7;
    });
    EXPECT_EQ(badTriple.status, 7);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. The rest of the message is left open.
    EXPECT_EQ(badTriple.err.rfind("🚨 டார்கெட் பிழை: ", 0), 0u) << badTriple.err;

    RunResult badPath = inChild([&] {
        auto generator = test.generator();
        generator->generate();
        return generator->emitObjectFile("/இல்லாத/அடைவு/x.o", "") ? 0 : 7;
    });
    EXPECT_EQ(badPath.status, 7);
    EXPECT_EQ(badPath.err.rfind("🚨 கோப்பு திறக்க முடியவில்லை: ", 0), 0u) << badPath.err;
}

TEST(Execution, MainResultAndSecondRun) {
    RunResult result = inChild([] {
        TestProgram test;
        test.add(print(str("ஒருமுறை")));
        auto generator = test.generator();
        generator->generate();
        char name[] = "x";
        char* argv[] = {name, nullptr};
        // Starting at -1 means a run that returns true without storing a status is still counted
        // as a failure.
        int status = -1;
        if (!generator->executeJIT(1, argv, &status) || status != 0) return 3;
        // The child's exit code says which step went wrong: 3 for the first run, 4 if the second
        // run succeeded, 5 if it was refused as expected. The first run uses up the module, so a
        // generator can execute its program only once.
        return generator->executeJIT(1, argv, nullptr) ? 4 : 5;
    });
    EXPECT_EQ(result.status, 5);
    EXPECT_EQ(result.out, "ஒருமுறை\n");
    EXPECT_EQ(result.err, "🚨 ஸெல்வோ மாட்யூல் இல்லை!\n");
}

// Adds a call of `callee` (void(i64)) with 0 at the start of the program.
static void callFromMain(LLVMGenerator& generator, const char* callee) {
    llvm::Module& module = *generator.module;
    llvm::FunctionCallee function =
        module.getOrInsertFunction(callee, generator.builder.getVoidTy(), generator.builder.getInt64Ty());
    llvm::BasicBlock& entry = module.getFunction("main")->getEntryBlock();
    // The insertion point is ahead of the code already in the entry block, so the added call runs
    // before the program prints anything. A separate builder leaves the generator's own insert
    // position alone.
    llvm::IRBuilder<> b(&entry, entry.getFirstInsertionPt());
    b.CreateCall(function, {b.getInt64(0)});
}

TEST(Execution, UnresolvedSymbolsAreNamed) {
    RunResult result = inChild([] {
        TestProgram test;
        test.add(print(str("இயங்கக்கூடாது")));
        auto generator = test.generator();
        generator->generate();
        callFromMain(*generator, "zelvo_no_such_function");
        char name[] = "x";
        char* argv[] = {name, nullptr};
        // The result is ignored on purpose: the lambda would return 0, so a status of 1 proves
        // that executeJIT ended the process itself. The empty output shows that the program did
        // not start.
        generator->executeJIT(1, argv, nullptr);
        return 0;
    });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("zelvo_no_such_function"), std::string::npos) << result.err;
}

TEST(Execution, SleepResolvesInMemory) {
    RunResult result = inChild([] {
        TestProgram test;
        test.add(print(str("விழித்தது")));
        auto generator = test.generator();
        generator->generate();
        // The argument is 0, so the test checks that the name resolves without spending time
        // asleep.
        callFromMain(*generator, "Sleep");
        char name[] = "x";
        char* argv[] = {name, nullptr};
        return generator->executeJIT(1, argv, nullptr) ? 0 : 2;
    });
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "விழித்தது\n");
}

// A watch loop runs many programs in one process; no run may leave a descriptor open.
TEST(Execution, RepeatedRunsLeaveNoDescriptorsOpen) {
    RunResult result = inChild([] {
        auto openDescriptors = [] {
            int count = 0;
            // Listing the folder opens a descriptor that is counted too. It is there in both
            // counts, so it cancels out in the comparison.
            for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
            return count;
        };
        int before = -1;
        for (int run = 0; run < 3; ++run) {
            TestProgram test;
            test.add(print(list(num("5000000"), str("அ"))));
            auto generator = test.generator();
            generator->generate();
            char name[] = "x";
            char* argv[] = {name, nullptr};
            generator->executeJIT(1, argv, nullptr);
            // The baseline is taken after the first run, so descriptors opened once and kept for
            // the life of the process do not count as leaks. Only growth over the two later runs
            // fails the test.
            if (run == 0) before = openDescriptors();
        }
        return openDescriptors() == before ? 0 : 9;
    });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "[5000000, அ]\n[5000000, அ]\n[5000000, அ]\n");
}
