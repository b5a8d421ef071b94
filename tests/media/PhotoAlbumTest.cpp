/*
 * Drives photo album saves through the installed service. Each completion is recorded as "saved",
 * or as the error's description and failure reason joined by a bar. The headless album keeps saves
 * pending until the test finishes or fails them. Completions reach results only after a run loop
 * pass.
 */
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "tests/media/MediaFixture.h"

namespace {

class PhotoAlbumTest : public MediaFixture {
protected:
    void save(std::string bytes) {
        media::Services::current().photoAlbum->saveImage(
            std::move(bytes), [this](const std::optional<media::PhotoAlbumError>& error) {
                results.push_back(error ? error->description + "|" + error->failureReason : "saved");
            });
    }

    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "IHDR...";
    std::vector<std::string> results;
};

TEST_F(PhotoAlbumTest, SavesCompleteLaterInOrderWithTheOutcomeTheBackendGives) {
    save(png + "first");
    save(png + "second");
    EXPECT_EQ(photoAlbum->pendingCount(), 2u);

    // finishNext and failNext settle saves in the order they were made: the first succeeds and the
    // second fails.
    photoAlbum->finishNext();
    photoAlbum->failNext({"无法保存", "相册已满"});
    EXPECT_TRUE(results.empty()) << "completions wait for the run loop";

    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(results, (std::vector<std::string>{"saved", "无法保存|相册已满"}));
    // Only the save that finished is written, and the failed one is not.
    EXPECT_EQ(photoAlbum->savedImages(), (std::vector<std::string>{png + "first"}));
}

TEST_F(PhotoAlbumTest, BytesThatAreNotAPngAreRefusedWithAnErrorAndNeverWritten) {
    ns::LogCapture log;
    // An empty string, another format's header, and the eight signature bytes with nothing after
    // them must all be refused without ever becoming pending.
    for (const std::string& bytes : {std::string(), std::string("GIF89a..."), png.substr(0, 8)}) {
        save(bytes);
    }
    ns::RunLoop::main().runOnce(0);
    EXPECT_EQ(photoAlbum->pendingCount(), 0u);
    ASSERT_EQ(results.size(), 3u);
    for (const auto& result : results) EXPECT_EQ(result, "无法保存图片|图片数据无效。");
    EXPECT_TRUE(log.contains("not a PNG"));
}

}  // namespace
