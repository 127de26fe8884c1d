// Feeds arbitrary bytes to the frame decoder in pieces of varying size. Every frame it accepts
// must encode again and decode to the same frame; nothing it is given may crash it.
#include <algorithm>
#include <cstdlib>

#include "bus/Frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses how the rest arrives: in pieces of 1 to 256 bytes.
    std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
    ++data;
    --size;
    bus::FrameDecoder decoder;
    for (std::size_t at = 0; at < size; at += piece) {
        decoder.feed(data + at, std::min(piece, size - at));
        bus::Frame frame;
        bus::FrameDecoder::Result result;
        while ((result = decoder.next(frame)) == bus::FrameDecoder::Result::Frame) {
            auto again = bus::encodeFrame(frame);
            if (!again) std::abort();
            bus::Frame back;
            std::string error;
            if (!bus::decodeFrameBody(again->data() + 4, again->size() - 4, back, error) ||
                !(back == frame)) {
                std::abort();
            }
        }
        if (result == bus::FrameDecoder::Result::Malformed) return 0;
    }
    return 0;
}
