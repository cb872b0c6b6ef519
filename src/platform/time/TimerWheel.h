#pragma once
// Entries due at a time, handed out in time order a frame at a time. A wheel
// of buckets of 1/128 s covers the next 8 s, so a frame touches only the
// buckets its time passed, whatever the number of entries waiting; later
// entries wait in a heap and move into the wheel as their time comes near.
// Nodes are pooled: once warm, inserting and popping allocate nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace eng {

template <class Payload>
class TimerWheel {
 public:
  static constexpr int64_t kBuckets = 1024;  // a power of two
  static constexpr double kBucketsPerSecond = 128.0;
  // Waits compare with a small tolerance so that 60 frames of 1/60 s make one second.
  static constexpr double kEpsilon = 1e-9;

  TimerWheel() {
    head_.fill(-1);
    tail_.fill(-1);
  }

  // frame: the frame in which the entry was made; it is not handed out in that frame.
  // A NaN due time counts as 0: due at once, rather than never and unordered.
  void Insert(double due, uint64_t frame, const Payload& payload) {
    int32_t n = NewNode();
    Node& node = nodes_[size_t(n)];
    node.due = std::isnan(due) ? 0.0 : due;
    node.frame = frame;
    node.payload = payload;
    node.next = -1;
    Place(n);
    ++count_;
  }

  // Hands every entry due at `now` and made before `frame` to visit(payload),
  // in time order (bucket by bucket, first come first served within one).
  template <class Visit>
  void PopDue(double now, uint64_t frame, Visit&& visit) {
    int64_t nowBucket = BucketOf(now);
    int64_t last = std::min(nowBucket, current_ + kBuckets - 1);
    for (int64_t b = current_; b <= last; ++b) {
      current_ = std::max(current_, b);
      TakeDue(b, now, frame, visit);
    }
    if (nowBucket > last) {
      // The frame went past the wheel's whole span: the far entries it reached are due now too.
      current_ = nowBucket;
      MigrateFar();
      TakeDue(nowBucket, now, frame, visit);
    }
    current_ = std::max(current_, nowBucket);
    MigrateFar();
  }

  size_t Count() const { return count_; }

 private:
  struct Node {
    double due = 0;
    uint64_t frame = 0;
    Payload payload{};
    int32_t next = -1;
  };

  // The last bucket leaves room for the wheel's own sums (a bucket plus the
  // wheel's span); a time past it, however large, lands there. Converting a
  // double beyond int64's range is undefined and differs between machines.
  static constexpr int64_t kLastBucket = std::numeric_limits<int64_t>::max() / 2;
  static int64_t BucketOf(double t) {
    if (!(t > 0)) return 0;  // NaN as well
    double bucket = t * kBucketsPerSecond;
    return bucket >= double(kLastBucket) ? kLastBucket : int64_t(bucket);
  }
  static size_t Slot(int64_t bucket) { return size_t(bucket & (kBuckets - 1)); }

  int32_t NewNode() {
    if (free_ >= 0) {
      int32_t n = free_;
      free_ = nodes_[size_t(n)].next;
      return n;
    }
    nodes_.emplace_back();
    return int32_t(nodes_.size() - 1);
  }
  void FreeNode(int32_t n) {
    nodes_[size_t(n)].next = free_;
    free_ = n;
  }

  void Append(int64_t bucket, int32_t n) {
    size_t b = Slot(bucket);
    nodes_[size_t(n)].next = -1;
    if (tail_[b] >= 0) nodes_[size_t(tail_[b])].next = n;
    else head_[b] = n;
    tail_[b] = n;
  }

  void Place(int32_t n) {
    int64_t b = std::max(BucketOf(nodes_[size_t(n)].due), current_);
    if (b - current_ >= kBuckets) PushFar(n);
    else Append(b, n);
  }

  // Each entry is copied out and its node freed before it is visited: a visit
  // may insert entries (reusing that node, or growing the pool), and only
  // indices are held across it.
  template <class Visit>
  void TakeDue(int64_t bucket, double now, uint64_t frame, Visit& visit) {
    size_t b = Slot(bucket);
    int32_t n = head_[b];
    head_[b] = tail_[b] = -1;
    while (n >= 0) {
      Node node = nodes_[size_t(n)];
      if (node.due <= now + kEpsilon && node.frame < frame) {
        FreeNode(n);
        --count_;
        visit(node.payload);
      } else {
        // Not yet: back into the wheel (this bucket or a later one).
        int64_t target = std::max(BucketOf(node.due), std::max(bucket, BucketOf(now)));
        if (target - current_ >= kBuckets) PushFar(n);
        else Append(target, n);
      }
      n = node.next;
    }
  }

  struct FarLater {
    const std::vector<Node>* nodes;
    bool operator()(int32_t a, int32_t b) const { return (*nodes)[size_t(a)].due > (*nodes)[size_t(b)].due; }
  };
  void PushFar(int32_t n) {
    far_.push_back(n);
    std::push_heap(far_.begin(), far_.end(), FarLater{&nodes_});
  }
  void MigrateFar() {
    while (!far_.empty()) {
      int32_t top = far_.front();
      if (BucketOf(nodes_[size_t(top)].due) - current_ >= kBuckets) break;
      std::pop_heap(far_.begin(), far_.end(), FarLater{&nodes_});
      far_.pop_back();
      Append(std::max(BucketOf(nodes_[size_t(top)].due), current_), top);
    }
  }

  std::vector<Node> nodes_;
  int32_t free_ = -1;
  std::array<int32_t, kBuckets> head_{}, tail_{};
  std::vector<int32_t> far_;
  int64_t current_ = 0;
  size_t count_ = 0;
};

}  // namespace eng
