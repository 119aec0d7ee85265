/*
 * Checks that reads and writes are split into parts no larger than the given size. LimitedFile
 * stands behind a standard stream, refuses larger transfers and logs the size of each request, so
 * the tests compare both the bytes moved and the exact sequence of calls.
 */
#include "workspace/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <streambuf>
#include <vector>

namespace tessarwick {
namespace {

// A stream buffer like the platform's files: one transfer of more than
// `limit` bytes is refused outright. Records what each transfer asked for.
class LimitedFile : public std::streambuf {
public:
    LimitedFile(std::string bytes, std::streamsize limit) : bytes_(std::move(bytes)), limit_(limit) {}

    std::vector<std::streamsize> requests;
    const std::string& bytes() const { return bytes_; }

protected:
    // A refused request is logged too but moves nothing, and read_ stays where it was. At the end
    // of the file the remainder is 0, so the caller sees a short count, as it does for a refusal.
    std::streamsize xsgetn(char* out, std::streamsize count) override {
        requests.push_back(count);
        if (count > limit_) return 0;
        const std::streamsize served = std::min<std::streamsize>(count, bytes_.size() - read_);
        std::copy_n(bytes_.data() + read_, served, out);
        read_ += static_cast<std::size_t>(served);
        return served;
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        requests.push_back(count);
        if (count > limit_) return 0;
        bytes_.append(data, static_cast<std::size_t>(count));
        return count;
    }

private:
    std::string bytes_;
    std::streamsize limit_;
    std::size_t read_ = 0;
};

// The letters repeat every 26 bytes, which does not match the part size of 32: the second part
// starts with g, so a part repeated or put in the wrong place shows up.
std::string numbered(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

TEST(FileIo, ReadsFillTheBufferInPartsTheFileAccepts) {
    const struct {
        const char* name;
        std::size_t file_size;
        std::size_t buffer_size;
        bool filled;
        std::vector<std::streamsize> requests;
    } cases[] = {
        {"short last part", 100, 100, true, {32, 32, 32, 4}},
        {"whole parts", 96, 96, true, {32, 32, 32}},
        {"one part", 20, 20, true, {20}},
        {"file ends inside a part", 90, 100, false, {32, 32, 32}},
        {"file ends on a part boundary", 64, 100, false, {32, 32, 32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LimitedFile file(numbered(c.file_size), 32);
        std::istream in(&file);
        std::string buffer(c.buffer_size, '\0');
        // The result is true only when the whole buffer was filled. With 64 bytes in the file and
        // a buffer of 100, the third request gets 0 bytes, reading stops there and the answer is
        // false.
        EXPECT_EQ(read_in_parts(in, buffer, 32), c.filled);
        EXPECT_EQ(file.requests, c.requests);
        if (c.filled) {
            EXPECT_EQ(buffer, file.bytes());
        }
    }
}

TEST(FileIo, WritesGoOutInPartsTheFileAccepts) {
    LimitedFile file("", 32);
    std::ostream out(&file);
    const std::string data = numbered(100);
    write_in_parts(out, data, 32);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(file.requests, (std::vector<std::streamsize>{32, 32, 32, 4}));
    EXPECT_EQ(file.bytes(), data);
}

TEST(FileIo, AWriteTheFileRefusesStopsTheWriting) {
    LimitedFile file("", 32);
    std::ostream out(&file);
    // Parts of 40 exceed the limit of 32, so the first write is refused and sets the stream's bad
    // bit. The other 60 bytes must not be tried, hence the single request.
    write_in_parts(out, numbered(100), 40);
    EXPECT_TRUE(out.bad());
    EXPECT_EQ(file.requests, (std::vector<std::streamsize>{40}));
}

}  // namespace
}  // namespace tessarwick
