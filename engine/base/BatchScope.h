#pragma once
// Holds a batch of a bookkeeper with beginBatch()/endBatch() (the scheduler's,
// the action manager's) for its scope.

namespace engine {

template <class Books>
class BatchScope {
public:
    explicit BatchScope(Books* books) : books_(books) { books_->beginBatch(); }
    ~BatchScope() { books_->endBatch(); }
    BatchScope(const BatchScope&) = delete;
    BatchScope& operator=(const BatchScope&) = delete;

private:
    Books* books_;
};

}  // namespace engine
