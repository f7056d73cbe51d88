/*
 * Takes sound samples through a real WAV file in a temporary folder. Floats go into the writer,
 * are flushed or closed, and come back from the reader as 16-bit samples. Text posing as sound and
 * a path in a missing folder must fail with a message saying why.
 */
#include "engine/audio/wav_file.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(WavFileTest, WhatTheWriterStreamsReadsBackWithClippedSamplesCounted)
{
    testing_support::TempDir dir;
    engine::WavWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir.File("out.wav"), 22050, 2, &error)) << error;
    // With two channels these four samples are two frames. 1.5 and -2.0 lie outside -1..1, so they
    // are the two counted as clipped.
    writer.Write({0.5f, -0.5f, 1.5f, -2.0f});
    ASSERT_TRUE(writer.Flush());
    // Readable before it is closed: a run that stops early still leaves a whole file.
    engine::ClipPtr early = engine::ReadWavFile(dir.File("out.wav"), &error);
    ASSERT_NE(early, nullptr) << error;
    EXPECT_EQ(early->FrameCount(), 2u);
    writer.Write({0.25f, 0.0f});
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(writer.ClippedSamples(), 2);

    engine::ClipPtr clip = engine::ReadWavFile(dir.File("out.wav"), &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    // The numbers fit clamping to -1..1, scaling by 32767 and rounding: 0.5 gives 16383.5, stored
    // as 16384, and -2.0 ends at -32767.
    const std::vector<int16_t> expected = {16384, -16384, 32767, -32767, 8192, 0};
    EXPECT_EQ(clip->Samples(), expected);
}

TEST(WavFileTest, DamagedOrForeignFilesAreRefusedWithTheirReason)
{
    testing_support::TempDir dir;
    std::ofstream(dir.File("text.wav")) << "not a sound";
    std::string error;
    EXPECT_EQ(engine::ReadWavFile(dir.File("text.wav"), &error), nullptr);
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;

    engine::WavWriter writer;
    EXPECT_FALSE(writer.Open(dir.File("missing/folder/out.wav"), 44100, 2, &error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

} // namespace
