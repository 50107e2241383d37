/*
 * Exercises developer tools: a frame-rate meter, a test button, an image cache kept on disk and a
 * mesh-to-text exporter. The first two are driven by stepping a local engine. The cache test uses
 * process-wide state, the persistent data path and the cache singleton, so it points the path at a
 * temporary folder, drops the singleton to imitate a restart, and resets both at the end.
 */
#include "engine/core/Engine.h"
#include "engine/io/PersistentData.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/core/FPSTool.h"
#include "game/core/ImageManagerNew.h"
#include "game/core/ObjExporterNew.h"
#include "game/core/TestButton.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(FpsToolTest, MeasuresSamplesAndSkipsPausedFrames) {
    engine::Engine e;
    auto& fps = e.createObject("Tools").addComponent<FPSTool>();
    EXPECT_FLOAT_EQ(fps.StopCalculate(), 60) << "nothing measured";
    fps.StartCalculate();
    for (int i = 0; i < 40; ++i) {
        e.step(1.0f / 40);
    }
    EXPECT_NEAR(fps.StopCalculate(), 40.0f, 1.0f) << "the start frame counts with its zero frame time";
    fps.Sample(0.5f, 0);
    EXPECT_EQ(fps.frames, 0) << "a paused frame is not counted";
    fps.Sample(1.0f / 200, 1);
    // accum sums rates, not times: 1/200 s would add 200, but the frame time is first raised to
    // 1/70 s, so it adds 70.
    EXPECT_NEAR(fps.accum, 70.0f, 1e-3f) << "very short frames count as 1/70 s";
}

TEST(DevToolsTest, TestButtonRemovesItselfWithoutTheDeveloperSwitch) {
    engine::Engine e;
    e.createObject("TestButton").addComponent<TestButton>();
    e.step(0.016f);
    EXPECT_EQ(e.find("TestButton"), nullptr);
}

TEST(ImageCacheTest, FilesAreNamedByAddressAndSurviveRestarts) {
    TempDir dir;
    engine::PersistentData::setPath(dir.path());
    ImageManagerNew::ResetForTests();
    auto image = std::make_shared<engine::Texture>(4, 4);
    image->fill(engine::Color(1, 0, 0));
    auto& cache = ImageManagerNew::Instance();
    cache.Add("http://a/1.png", image);
    cache.Add("http://a/2.png", image);
    cache.Add("http://a/1.png", image); // already there: no file
    cache.Add("", image);
    cache.Add("http://a/3.png", image);
    auto files = engine::PersistentData::listFiles(dir.path() / "Images", "texture2D.");
    // Five adds leave three files, because the repeated address and the empty one write nothing.
    // The same picture under two addresses still gets two files.
    ASSERT_EQ(files.size(), 3u);

    // The literal is split because a hex escape takes in every hex digit after it: in one piece,
    // a, b and c would join the \x05.
    engine::PersistentData::writeAllTextAtomic(dir.path() / "Images" / "texture2D.9", "\x05"
                                                                                      "abc");
    ImageManagerNew::ResetForTests();
    auto& reloaded = ImageManagerNew::Instance();
    reloaded.Load();
    EXPECT_EQ(reloaded.loaderDict.size(), 3u) << "a damaged file is skipped";
    ASSERT_TRUE(reloaded.ContainsKey("http://a/2.png"));
    EXPECT_EQ(reloaded.GetTexture("http://a/2.png")->width(), 4);
    // Numbered by count, this image would have taken the file of another address.
    reloaded.Add("http://a/4.png", image);
    // The second restart shows that the fourth image got a file of its own, since all four
    // addresses must come back from disk.
    ImageManagerNew::ResetForTests();
    auto& again = ImageManagerNew::Instance();
    again.Load();
    for (const char* address : {"http://a/1.png", "http://a/2.png", "http://a/3.png", "http://a/4.png"}) {
        EXPECT_TRUE(again.ContainsKey(address)) << address;
    }
    ImageManagerNew::ResetForTests();
    engine::PersistentData::resetPath();
}

TEST(ObjExportTest, OneTriangle) {
    engine::Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh.indices = {0, 1, 2};
    ObjExporterNew::Holder holder{"Tri", &mesh, nullptr, {}};
    // Scale 2 applies to positions but not to uvs. Y and Z trade places in the text, so (0, 1, 0)
    // becomes "v 0 0 2", and face indices count from 1.
    const std::string text = ObjExporterNew::MeshToString(holder, 2);
    EXPECT_EQ(text, "mtllib design.mtl\ng Tri\nv 0 0 0\nv 2 0 0\nv 0 0 2\n\nvt 0 0\nvt 1 0\nvt 0 1\n\n"
                    "usemtl Material_design\nf 1/1 2/2 3/3\n");
}

} // namespace
