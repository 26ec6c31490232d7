#pragma once
// Bytes handed to a draw: vertex data or a uniform block. Immutable once made; a draw uploads
// them into GL buffers of the render thread when it runs, so a buffer costs no GL object.
//
// Threads: immutable; safe on any thread.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform::gpu {

class Buffer {
  public:
    Buffer(const void* bytes, size_t length, QString label = {})
        : bytes_(static_cast<const uint8_t*>(bytes), static_cast<const uint8_t*>(bytes) + length),
          label_(std::move(label)) {}
    explicit Buffer(std::vector<uint8_t> bytes, QString label = {})
        : bytes_(std::move(bytes)), label_(std::move(label)) {}

    static std::shared_ptr<const Buffer> make(const void* bytes, size_t length,
                                              QString label = {}) {
        return std::make_shared<const Buffer>(bytes, length, std::move(label));
    }

    const uint8_t* contents() const { return bytes_.data(); }
    size_t length() const { return bytes_.size(); }
    const QString& label() const { return label_; }

  private:
    std::vector<uint8_t> bytes_;
    QString label_;
};

}  // namespace platform::gpu
