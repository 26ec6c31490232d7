#include <gtest/gtest.h>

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
