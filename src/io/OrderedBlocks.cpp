#include "io/OrderedBlocks.hpp"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tesmora::io {

namespace {

// What the workers and the calling thread share, under its mutex.
class BlockQueue {
public:
    BlockQueue(std::size_t count, std::size_t ahead) : count_(count), ahead_(ahead), done_(count, false) {}

    // The next block to work on, or false when there is none or the run has stopped.
    bool Take(std::size_t& block) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || next_ >= count_ || next_ < finished_ + ahead_; });
        if (stopped_ || next_ >= count_) return false;
        block = next_++;
        return true;
    }

    void Done(std::size_t block) {
        {
            std::lock_guard lock(mutex_);
            done_[block] = true;
        }
        changed_.notify_all();
    }

    // Waits until the next block in order is done; false when the run has stopped.
    bool WaitForNext() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || done_[finished_]; });
        return !stopped_;
    }

    void Finished() {
        {
            std::lock_guard lock(mutex_);
            ++finished_;
        }
        changed_.notify_all();
    }

    void Stop(std::exception_ptr failure) {
        {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = failure;
            stopped_ = true;
        }
        changed_.notify_all();
    }

    std::exception_ptr Failure() {
        std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const std::size_t count_;
    const std::size_t ahead_;
    std::vector<bool> done_;
    std::size_t next_ = 0;
    std::size_t finished_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

// The processors the calling thread may run on (under taskset or in a container limited to some
// processors, fewer than the machine has); its workers inherit the same set.
std::size_t Processors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
    return static_cast<std::size_t>(std::max(CPU_COUNT(&allowed), 1));
}

std::atomic<std::size_t> workerCountOverride{0};

}  // namespace

std::size_t WorkerCount() {
    if (const std::size_t count = workerCountOverride.load()) return count;
    // The calling thread takes in every block's result, and a worker on its processor would
    // keep it waiting.
    return std::clamp<std::size_t>(Processors() - 1, 1, 16);
}

std::vector<std::string> WorkerReadBuffers(std::size_t bytes) {
    std::vector<std::string> buffers(WorkerCount());
    for (std::string& buffer : buffers) buffer.reserve(bytes);
    return buffers;
}

WorkerCountOverride::WorkerCountOverride(std::size_t count)
    : previous_(workerCountOverride.exchange(std::max<std::size_t>(count, 1))) {}

WorkerCountOverride::~WorkerCountOverride() { workerCountOverride.store(previous_); }

void RunInOrder(std::size_t count, const std::function<void(std::size_t block, std::size_t worker)>& work,
                const std::function<void(std::size_t)>& finish, std::size_t aheadPerWorker) {
    const std::size_t wanted = std::min(WorkerCount(), count);
    BlockQueue queue(count, aheadPerWorker * wanted);
    std::vector<std::thread> workers;
    auto workOn = [&](std::size_t worker) {
        std::size_t block = 0;
        while (queue.Take(block)) {
            try {
                work(block, worker);
            } catch (...) {
                queue.Stop(std::current_exception());
                return;
            }
            queue.Done(block);
        }
    };
    // On a single processor the calling thread does the work itself.
    if ((Processors() > 1 || workerCountOverride.load() != 0) && count > 1) {
        try {
            while (workers.size() < wanted) workers.emplace_back(workOn, workers.size());
        } catch (const std::system_error&) {
            // Fewer threads than wanted do the same work, only slower.
        }
    }
    try {
        for (std::size_t block = 0; block < count; ++block) {
            if (workers.empty()) {
                work(block, 0);
            } else if (!queue.WaitForNext()) {
                break;
            }
            finish(block);
            queue.Finished();
        }
    } catch (...) {
        queue.Stop(std::current_exception());
    }
    for (std::thread& worker : workers) worker.join();
    if (std::exception_ptr failure = queue.Failure()) std::rethrow_exception(failure);
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace tesmora::io
