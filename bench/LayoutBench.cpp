// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and saving layouts inside larger INI files, against the cost of the bare file
// operations: "read" is what `tarvilo-layout show` does, "save" what `tarvilo-layout reset` does,
// "cat" reads the file in 128 KiB pieces like cat FILE > /dev/null, and "put" writes the saved
// bytes to a new file, flushes it, renames it over the old one and flushes the folder.

#include "BenchFiles.h"
#include "layout/LayoutFile.h"
#include "layout/RectTable.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Heap use of the process, so that a run can report its peak per byte of file.
std::atomic<std::size_t> g_heapInUse{0};
std::atomic<std::size_t> g_heapPeak{0};

void* allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const auto now = g_heapInUse.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    auto peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void release(void* block) noexcept
{
    if (!block)
        return;
    g_heapInUse.fetch_sub(malloc_usable_size(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* block) noexcept
{
    release(block);
}
void operator delete[](void* block) noexcept
{
    release(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}
void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}

namespace {

std::size_t otherBytes(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0));
}

// Reports throughput and the heap peak of one run of the operation, per byte of file.
template <class Operation>
void measure(benchmark::State& state, std::size_t fileSize, Operation&& operation)
{
    const auto before = g_heapInUse.load();
    g_heapPeak = before;
    operation();
    const auto peak = g_heapPeak.load() - before;
    for (auto _ : state)
        operation();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fileSize));
    state.counters["file_bytes"] = static_cast<double>(fileSize);
    state.counters["heap_per_byte"] = static_cast<double>(peak) / static_cast<double>(fileSize);
}

void Read(benchmark::State& state)
{
    const auto& set = BenchFiles::instance().forSize(otherBytes(state));
    measure(state, set.size, [&] {
        tarvilo::RectTable rects;
        tarvilo::ReadLayoutFile(set.original.string(), rects);
        benchmark::DoNotOptimize(rects);
    });
}

void Save(benchmark::State& state)
{
    const auto& set = BenchFiles::instance().forSize(otherBytes(state));
    measure(state, set.size,
            [&] { tarvilo::WriteLayoutFile(set.saved.string(), tarvilo::RectTable()); });
}

void Cat(benchmark::State& state)
{
    const auto& set = BenchFiles::instance().forSize(otherBytes(state));
    std::vector<char> buffer(128 * 1024);
    measure(state, set.size, [&] {
        const int fd = ::open(set.original.c_str(), O_RDONLY | O_CLOEXEC);
        std::size_t total = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            total += static_cast<std::size_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    });
}

void Put(benchmark::State& state)
{
    const auto& set = BenchFiles::instance().forSize(otherBytes(state));
    const auto folder = BenchFiles::instance().folder();
    measure(state, set.savedBytes.size(), [&] {
        auto temporary = (folder / ".put-XXXXXX").string();
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        std::string_view rest = set.savedBytes;
        while (!rest.empty()) {
            const auto n = ::write(fd, rest.data(), rest.size());
            if (n <= 0)
                std::abort();
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        if (::fsync(fd) != 0 || ::close(fd) != 0 ||
            ::rename(temporary.c_str(), set.saved.c_str()) != 0)
            std::abort();
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dir);
        ::close(dir);
    });
}

void sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(4 << 10)->Arg(1 << 20)->Arg(64 << 20);
    benchmark->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(Read)->Apply(sizes);
BENCHMARK(Cat)->Apply(sizes);
BENCHMARK(Save)->Apply(sizes);
BENCHMARK(Put)->Apply(sizes);

BENCHMARK_MAIN();
