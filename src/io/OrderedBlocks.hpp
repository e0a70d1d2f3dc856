#pragma once
// Work split into blocks that worker threads do side by side, each block's result taken in on
// the calling thread in the order of the blocks: the file readers parse blocks of lines so,
// and the file writer formats blocks of rows.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tesmora::io {

// The worker threads RunInOrder uses: one per processor the calling thread may run on but its
// own, at least one and at most 16.
std::size_t WorkerCount();

// One read buffer for each worker of RunInOrder, each with room for `bytes`. They are made on the
// calling thread: made on a worker, a buffer's room would stay with that worker's heap.
std::vector<std::string> WorkerReadBuffers(std::size_t bytes);

// While one lives, RunInOrder uses this many worker threads whatever the processors, so that a
// test can compare the results of one thread and of several.
class WorkerCountOverride {
public:
    explicit WorkerCountOverride(std::size_t count);
    ~WorkerCountOverride();
    WorkerCountOverride(const WorkerCountOverride&) = delete;
    WorkerCountOverride& operator=(const WorkerCountOverride&) = delete;

private:
    std::size_t previous_;
};

// Runs work(block, worker) for the blocks 0 .. count - 1 on worker threads (worker, below
// WorkerCount(), tells which thread: its own buffers can be kept apart), and finish(block) on the
// calling thread for one block after the other in their order, each as soon as its work is
// done. At most aheadPerWorker blocks per worker are taken and not yet finished, so that their
// results are never all held at once. An exception from either ends the run, once the workers
// have left the blocks they are at, and is thrown again here.
void RunInOrder(std::size_t count, const std::function<void(std::size_t block, std::size_t worker)>& work,
                const std::function<void(std::size_t)>& finish, std::size_t aheadPerWorker = 2);

// Gives the memory that was freed, on any thread, back to the system where the allocator keeps
// it: worker threads' own heaps keep what their blocks freed, and a large table read or built
// block by block should not carry it.
void ReturnFreedMemory();

}  // namespace tesmora::io
