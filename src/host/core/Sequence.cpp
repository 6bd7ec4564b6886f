/*
 * Runs coroutine sequences one step per frame and recycles the memory of their frames. Start takes
 * over the coroutine and, unless its owner is hidden, runs its first step at once; ResumeAll later
 * resumes the innermost sequence of each chain through the root's leaf handle. Finished entries
 * stay in entries_ as empty slots until Compact, since indices into the vector are held while
 * steps run.
 */
#include "host/core/Sequence.hpp"

#include "host/core/Behaviour.hpp"

#include <new>

namespace host {

namespace {
// Size-class free lists for coroutine frames. Blocks are recycled, never returned: the
// number of live sequences is small and bounded by the game's design.
constexpr std::size_t kClasses = 8;  // 64 B .. 8 KiB
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* freeLists[kClasses] = {};

// Smallest class that holds size: 64 bytes gives 0, 100 gives 1 (128 bytes), 8193 gives -1, which
// sends the frame to the global heap.
int SizeClass(std::size_t size) {
    std::size_t cap = 64;
    for (std::size_t i = 0; i < kClasses; ++i, cap <<= 1)
        if (size <= cap) return static_cast<int>(i);
    return -1;
}
}  // namespace

bool SequenceScheduler::OwnerHidden(const Behaviour* owner) {
    return owner && !owner->gameObject().activeInHierarchy();
}

void* Sequence::promise_type::operator new(std::size_t size) {
    int c = SizeClass(size);
    if (c < 0) return ::operator new(size);
    if (FreeBlock* b = freeLists[c]) {
        freeLists[c] = b->next;
        return b;
    }
    // Takes the full class size, so a block can later serve any frame of its class.
    return ::operator new(std::size_t{64} << c);
}

void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
    int c = SizeClass(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    auto* b = static_cast<FreeBlock*>(p);
    b->next = freeLists[c];
    freeLists[c] = b;
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The awaiting sequence continues within this same step, so the root must point at it
        // before it runs on to its next wait.
        p.root->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = other.h_;
        other.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = h_.promise();
    child.continuation = parent;
    // With A awaiting B and B awaiting C, C gets A as its root and A's leaf becomes C, so the
    // scheduler resumes C directly.
    child.root = parent.promise().root;
    child.root->leaf = h_;
    return h_;
}

SequenceScheduler::~SequenceScheduler() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, Behaviour* owner) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    if (OwnerHidden(owner)) {
        h.destroy();  // ends at once, as on a hide: no step runs
        return {};
    }
    h.promise().leaf = h;
    Entry e;
    e.handle = h;
    e.owner = owner;
    e.id = nextId_++;
    e.startFrame = frame_;
    entries_.push_back(e);
    if (owner) owner->runningSequences_++;
    SequenceHandle handle{e.id};
    Resume(entries_.size() - 1, true);
    return handle;
}

void SequenceScheduler::Resume(std::size_t index, bool first) {
    {
        Entry& e = entries_[index];
        if (!e.handle || e.cancelled) return;
        if (OwnerHidden(e.owner)) {
            Finish(e);
            return;
        }
        e.running = true;
        std::coroutine_handle<> step = first ? std::coroutine_handle<>(e.handle) : e.handle.promise().leaf;
        ++resumeDepth_;
        step.resume();  // may start other sequences: entries_ can grow here
        --resumeDepth_;
    }
    // Fetched again, since the step may have moved the vector's storage.
    Entry& e = entries_[index];
    e.running = false;
    if (e.cancelled || e.handle.done()) Finish(e);
}

// Destroying the root frame also destroys the Sequence objects living in it. The emptied handle
// marks a dead slot, and the owner's count drops only once.
void SequenceScheduler::Finish(Entry& e) {
    if (!e.handle) return;
    e.handle.destroy();
    e.handle = {};
    if (e.owner) e.owner->runningSequences_--;
    needsCompact_ = true;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (Entry& e : entries_) {
        if (e.id != handle.id || !e.handle) continue;
        e.cancelled = true;
        // A frame must not be destroyed while its step is on the stack; Resume finishes it when
        // the step returns.
        if (!e.running) Finish(e);
        return;
    }
}

// A null owner stops the sequences that have no owner.
void SequenceScheduler::StopAll(Behaviour* owner) {
    if (owner && owner->runningSequences_ == 0) return;
    for (Entry& e : entries_) {
        if (e.owner != owner || !e.handle || e.cancelled) continue;
        e.cancelled = true;
        if (!e.running) Finish(e);
    }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    for (const Entry& e : entries_)
        if (e.id == handle.id) return e.handle && !e.cancelled;
    return false;
}

void SequenceScheduler::ResumeAll() {
    // n is fixed first, so entries added by these steps are not visited.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i)
        if (entries_[i].startFrame != frame_) Resume(i, false);
    Compact();
}

std::size_t SequenceScheduler::count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (e.handle && !e.cancelled) ++n;
    return n;
}

void SequenceScheduler::Compact() {
    // Moving entries during a step would invalidate the index Resume still holds.
    if (!needsCompact_ || resumeDepth_ > 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r)
        if (entries_[r].handle) entries_[w++] = entries_[r];
    entries_.resize(w);
    needsCompact_ = false;
}

}  // namespace host
