#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/media/PixelBuffer.h"

using namespace platform::media;

TEST(PixelBuffer, RowsArePaddedAndImagesRoundTrip) {
    PixelBuffer buffer(3, 2);
    EXPECT_EQ(buffer.bytesPerRow(), 64);
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 128));
    const auto copy = PixelBuffer::fromImage(image);
    // Premultiplied BGRA in memory: half red over nothing is (0, 0, 128, 128).
    EXPECT_EQ(copy->row(1)[2], 128);
    EXPECT_EQ(copy->row(1)[3], 128);
    EXPECT_EQ(copy->toImage().pixelColor(2, 1).red(), 255);
}

TEST(PixelBuffer, ANewBufferIsZeroAndItsRowsAlignedWhateverItsSize) {
    // Small buffers, and frames large enough to be mapped on their own.
    const QSize sizes[] = {{0, 0}, {1, 1}, {3, 2}, {1080, 1920}, {1152, 2048}, {4096, 4096}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        PixelBuffer buffer(size.width(), size.height());
        ASSERT_NE(buffer.data(), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % 64, 0u);
        const size_t bytes = size_t(buffer.bytesPerRow()) * size_t(buffer.height());
        EXPECT_EQ(std::count(buffer.data(), buffer.data() + bytes, 0), ptrdiff_t(bytes));
        if (bytes > 0)
            buffer.row(buffer.height() - 1)[buffer.bytesPerRow() - 1] = 7;  // all of it writable
    }
}

TEST(PixelBufferPool, ReusesReleasedBuffersAndOutlivesNothing) {
    auto pool = PixelBufferPool::make(4, 4, 1);
    PixelBuffer* first;
    {
        auto a = pool->acquire();
        first = a.get();
    }
    auto b = pool->acquire();
    EXPECT_EQ(b.get(), first);
    auto c = pool->acquire();
    EXPECT_NE(c.get(), first);
    pool.reset();  // buffers still held are freed by their last user
    b.reset();
    c.reset();
}
