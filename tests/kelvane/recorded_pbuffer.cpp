/*
 * Turns each context switch, buffer selection, texture attachment and clear into an entry in the
 * GL-call recorder's list, so no display is needed. A namespace-scope constant registers
 * MakeRecordedPbuffer as the maker during static initialisation, so linking the object in is
 * enough. MakeNoPbuffer is the failing alternative, which a test has to install itself.
 */
#include "recorded_pbuffer.h"

#include "gl_recorder.h"
#include "render_texture_maker.h"

namespace {

class RecordedPbuffer : public PbufferContext {
public:
    explicit RecordedPbuffer(int32_t size) : size_(size) {}

    int32_t Size() const override { return size_; }
    uint32_t Texture(int32_t buffer) const override
    {
        // Every buffer number but 0 gets the second name.
        return buffer == 0 ? kRecordedTexture0 : kRecordedTexture1;
    }
    void MakePbufferCurrent() override { RecordGLCall("MakePbufferCurrent", {}); }
    void MakeWindowCurrent() override { RecordGLCall("MakeWindowCurrent", {}); }
    void SelectDrawBuffer(int32_t buffer) override { RecordGLCall("SelectDrawBuffer", {buffer}); }
    void BindTexImage(int32_t buffer) override { RecordGLCall("BindTexImage", {buffer}); }
    void ReleaseTexImage(int32_t buffer) override { RecordGLCall("ReleaseTexImage", {buffer}); }
    void ClearBuffers() override { RecordGLCall("ClearBuffers", {}); }

private:
    int32_t size_;
};

// Kelvane's own maker would look for a GLX context that these tests lack.
const bool recordedPbufferChosen = (SetPbufferContextMaker(MakeRecordedPbuffer), true);

}  // namespace

std::unique_ptr<PbufferContext> MakeRecordedPbuffer(int32_t size, std::string&)
{
    return std::make_unique<RecordedPbuffer>(size);
}

std::unique_ptr<PbufferContext> MakeNoPbuffer(int32_t, std::string& error)
{
    // The reason reaches the caller only through error; the null result just signals failure.
    error = "no pbuffer in this test";
    return nullptr;
}
