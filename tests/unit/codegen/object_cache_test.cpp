// The cache of machine code between in-memory runs: an entry is found again
// for the same module only (also when copied under another's name), a
// damaged entry or one that is no regular file is refused without waiting,
// and a cache folder that others may write to is never used.

#include "codegen/object_cache.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <llvm/IR/IRBuilder.h>
#include <llvm/IR/LLVMContext.h>
#include <llvm/Support/MemoryBuffer.h>

namespace fs = std::filesystem;

namespace {

// Each test works in a private cache root: SetUp points XDG_CACHE_HOME at a fresh folder, and
// TearDown restores the environment and deletes it. A test builds a tiny module with program,
// stores the fixed bytes of object for it through notifyObjectCompiled, then makes a new
// CompiledProgramCache and asks found() whether the entry is accepted. Between the store and that
// second lookup, entry() gives the path of the stored file, so a test can damage it, swap it or
// put something else in its place. No module is compiled or run here, so object need not hold real
// machine code.
class ObjectCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process share this path, so each relies on the TearDown before it having emptied it.
        root = fs::temp_directory_path() / ("zelvo-cache-test-" + std::to_string(::getpid()));
        fs::create_directories(root);
        ::chmod(root.c_str(), 0700);
        const char* previous = std::getenv("XDG_CACHE_HOME");
        // The value is copied because the pointer from getenv may not survive the setenv below. An
        // unset variable and an empty one both leave saved empty; hadSaved tells them apart for
        // TearDown.
        saved = previous ? previous : "";
        hadSaved = previous != nullptr;
        ::setenv("XDG_CACHE_HOME", root.c_str(), 1);
    }
    void TearDown() override {
        if (hadSaved)
            ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        fs::remove_all(root);
    }

    // A module whose main returns `value`.
    std::unique_ptr<llvm::Module> program(int value) {
        auto module = std::make_unique<llvm::Module>("m", context);
        llvm::IRBuilder<> builder(context);
        auto* type = llvm::FunctionType::get(builder.getInt32Ty(), false);
        auto* main = llvm::Function::Create(type, llvm::Function::ExternalLinkage, "main", *module);
        builder.SetInsertPoint(llvm::BasicBlock::Create(context, "entry", main));
        builder.CreateRet(builder.getInt32(value));
        return module;
    }

    // Gives the first ".o" file in directory order, which is unspecified, so a test that needs a
    // certain entry must keep it the only one. The result is an empty path when there is none, but
    // the folder itself must exist, or the iterator throws.
    fs::path entry() const {
        for (const auto& file : fs::directory_iterator(root / "ஸெவோ"))
            if (file.path().extension() == ".o") return file.path();
        return {};
    }

    // Modules refer to their context, so it must outlive them; a test's local modules are gone
    // before the fixture's members are destroyed.
    llvm::LLVMContext context;
    fs::path root;
    std::string saved;
    bool hadSaved = false;
    const std::string object = "an object file's bytes";
};

TEST_F(ObjectCacheTest, AnEntryIsFoundAgainForTheSameModuleOnly) {
    auto first = program(1);
    CompiledProgramCache cold(*first);
    EXPECT_FALSE(cold.found());
    EXPECT_EQ(cold.getObject(first.get()), nullptr);
    cold.notifyObjectCompiled(first.get(), llvm::MemoryBufferRef(object, "object"));

    CompiledProgramCache warm(*first);
    // ASSERT rather than EXPECT: the next line dereferences what getObject returns, which is null
    // for an entry that was not found.
    ASSERT_TRUE(warm.found());
    EXPECT_EQ(warm.getObject(first.get())->getBuffer(), object);
    auto other = program(2);
    EXPECT_FALSE(CompiledProgramCache(*other).found());
    // The mask drops the special bits, leaving the nine permission bits, which must be exactly
    // 0700.
    EXPECT_EQ(fs::status(root / "ஸெவோ").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(ObjectCacheTest, ADamagedOrCutEntryIsRefused) {
    auto module = program(1);
    CompiledProgramCache(*module).notifyObjectCompiled(module.get(), llvm::MemoryBufferRef(object, "object"));
    fs::path written = entry();
    ASSERT_FALSE(written.empty());
    {
        // Opening with both in and out keeps the existing content, where out alone would empty the
        // file. One byte changes and the length stays, so the size cannot give the damage away.
        std::fstream file(written, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(3);
        file.put('X');
    }
    EXPECT_FALSE(CompiledProgramCache(*module).found());
    fs::resize_file(written, 10);
    EXPECT_FALSE(CompiledProgramCache(*module).found());
}

TEST_F(ObjectCacheTest, AnEntryServesItsOwnKeyOnly) {
    auto first = program(1);
    auto second = program(2);
    CompiledProgramCache(*first).notifyObjectCompiled(first.get(), llvm::MemoryBufferRef(object, "object"));
    fs::path firstEntry = entry();
    // Moved out of the cache folder so that the next entry() can find only the second module's
    // file.
    fs::rename(firstEntry, root / "first.saved");
    CompiledProgramCache(*second).notifyObjectCompiled(second.get(), llvm::MemoryBufferRef("other", "object"));
    fs::path secondEntry = entry();
    ASSERT_FALSE(secondEntry.empty());
    // The second module's file name now leads to a whole, undamaged entry written for the first,
    // so the refusal cannot rest on the name or on damage.
    fs::copy_file(root / "first.saved", secondEntry, fs::copy_options::overwrite_existing);
    EXPECT_FALSE(CompiledProgramCache(*second).found());
}

TEST_F(ObjectCacheTest, WhatIsNoRegularFileIsPassedOverWithoutWaiting) {
    auto module = program(1);
    CompiledProgramCache(*module).notifyObjectCompiled(module.get(), llvm::MemoryBufferRef(object, "object"));
    fs::path written = entry();
    ASSERT_FALSE(written.empty());
    fs::remove(written);
    ASSERT_EQ(::mkfifo(written.c_str(), 0600), 0);
    CompiledProgramCache cache(*module);  // a blocking open would never return here
    EXPECT_FALSE(cache.found());
    // Storing again must put a regular file where the pipe stands, as the next lookup shows.
    cache.notifyObjectCompiled(module.get(), llvm::MemoryBufferRef(object, "object"));
    EXPECT_TRUE(CompiledProgramCache(*module).found());
    fs::remove(written);
    fs::create_directory(written);
    EXPECT_FALSE(CompiledProgramCache(*module).found());
}

TEST_F(ObjectCacheTest, AFolderOthersMayWriteToIsNotUsed) {
    // The folder is made before the cache sees it, and its mode is set by chmod because the umask
    // would trim a mode given at creation. Its existence also lets entry() list it below.
    fs::create_directories(root / "ஸெவோ");
    ::chmod((root / "ஸெவோ").c_str(), 0777);
    auto module = program(1);
    CompiledProgramCache cache(*module);
    cache.notifyObjectCompiled(module.get(), llvm::MemoryBufferRef(object, "object"));
    EXPECT_TRUE(entry().empty());
    EXPECT_FALSE(CompiledProgramCache(*module).found());
}

}  // namespace
