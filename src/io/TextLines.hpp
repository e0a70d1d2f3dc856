#pragma once
// The lines of a text held as one buffer of bytes with each line's place in it, read like a list
// of string views. A file's lines are read straight into the buffer on several threads, without
// a string for each line, and a reader that goes through them once from the front can give the
// memory of the lines behind it back while it goes on.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/HugePages.hpp"

namespace tesmora::io {

class ByteSource;

class TextLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const TextLines* lines, std::size_t at) : lines_(lines), at_(at) {}
        std::string_view operator*() const { return (*lines_)[at_]; }
        std::string_view operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() { return *this += 1; }
        const_iterator operator++(int) { return std::exchange(*this, *this + 1); }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) { return std::exchange(*this, *this - 1); }
        const_iterator& operator+=(difference_type n) {
            at_ = static_cast<std::size_t>(static_cast<difference_type>(at_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
        friend std::strong_ordering operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

    private:
        const TextLines* lines_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::string_view;
    using size_type = std::size_t;

    TextLines() = default;
    TextLines(const std::vector<std::string>& lines);
    TextLines(std::initializer_list<std::string_view> lines);
    TextLines(const TextLines& other);
    TextLines(TextLines&& other) noexcept;
    TextLines& operator=(TextLines other) noexcept;
    ~TextLines();

    // The lines of a text split at CR LF, LF or a lone CR; a final line end makes no empty last
    // line.
    static TextLines Split(std::string_view text);
    // The lines of the bytes [start, end) of a source: the pieces of LinePieces (of about
    // `pieceSize` bytes) are read into their places in the buffer and split into lines on the
    // worker threads. Valid UTF-8 stays as it is; any other text is Windows-1250, decoded.
    // Nothing when the source could not be read.
    static std::optional<TextLines> Read(const ByteSource& source, std::uint64_t start, std::uint64_t end,
                                         std::size_t pieceSize);

    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    std::string_view operator[](std::size_t line) const { return {bytes_ + spans_[line].Offset, spans_[line].Size}; }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    void push_back(std::string_view line);
    void clear();
    // The lines as strings of their own, for a caller that keeps or changes them.
    std::vector<std::string> Strings() const;
    // Gives the memory of the text before line `line` (whole huge pages of a large text) back to
    // the system; those lines are not read again.
    void ReleaseBefore(std::size_t line);

    friend bool operator==(const TextLines& a, const TextLines& b);
    friend bool operator==(const TextLines& a, const std::vector<std::string>& b);

private:
    // A line's place in the buffer, its line end left out; without a value until one is given,
    // so that a list made room for at once is written only once.
    struct Span {
        std::size_t Offset;
        std::size_t Size;
    };

    // The lines of a range of strings or views in place of none.
    template <typename Range>
    void Assign(const Range& lines);
    // Room for `bytes` bytes in all, the bytes there are kept.
    void Reserve(std::size_t bytes);
    TextLines DecodedFromCp1250() const;

    char* bytes_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    // The bytes at the front whose memory is given back.
    std::size_t released_ = 0;
    std::vector<Span, UnsetElementAllocator<Span>> spans_;
};

}  // namespace tesmora::io
