/*
 * Pins down the bytes buildImage writes for given records and the records parseImage makes of
 * given bytes. A test fills the fixture's data, has build() write it into the shared image,
 * compares bytes at the imagemap offsets and usually hands the same image to parsed(), which fills
 * new records. Where parseImage must cope with other content, the test patches the image between
 * those two steps. The image does not follow later changes to data, so each change needs another
 * build().
 */
#include "image/radio_image.h"

#include <gtest/gtest.h>

#include "image_fixture.h"
#include "data/kve_data.h"

namespace tessaly {
namespace {

using namespace imagemap;

class ImageTest : public ::testing::Test {
 protected:
  // buildImage returns cloningRxNotSet without a usable cloning receive frequency, so the fixture
  // sets one for every test.
  ImageTest() { setText(data.commonData.cloningChannel.rxFrequency, "145.12500"); }

  // ASSERT_EQ leaves the function with a plain return, so it fits only a void helper; parsed()
  // returns a record and has to use EXPECT_EQ.
  void build() { ASSERT_EQ(buildImage(&image, data.commonData, data.systemData), ImageResult::ok); }

  // Parses the image into freshly reset records.
  TKVEData parsed() const {
    TKVEData out;
    EXPECT_EQ(parseImage(&image, &out.commonData, &out.systemData), ImageResult::ok);
    return out;
  }

  ChannelData& channel(int i) { return data.systemData.channel[i]; }
  std::uint8_t* block(int i) { return image.bytes + channelBlock(i); }

  TKVEData data;
  RadioImage image;
};

ChannelData workedChannel() {
  ChannelData c = blankChannel();
  setText(c.rxFrequency, "145.12500");
  setText(c.txFrequency, "145.12500");
  c.rxToneType = 1;
  c.rxToneCode = 0;
  c.txToneType = 2;
  c.txToneCode = 8;
  c.busyLockout = 1;
  c.scanMemory = 1;
  return c;
}

TEST_F(ImageTest, WorkedChannelBlock) {
  channel(5) = workedChannel();
  build();
  EXPECT_EQ(hexBytes(block(5), 16), "02 51 7E 01 C5 42 D2 00 00 00 30 00 01 89 FF FF");
  // One bit per channel, lowest bit first: channel 5 gives 1 << 5 = 0x20.
  EXPECT_EQ(image.bytes[kInUseMap], 0x20);
  EXPECT_EQ(image.bytes[kFirstUsedChannel], 5);
  EXPECT_EQ(hexBytes(image.bytes + kCloningRx, 3), "02 51 7E");
  EXPECT_EQ(hexBytes(image.bytes + kCloningTx, 3), "FF FF FF");

  const TKVEData back = parsed();
  EXPECT_EQ(std::memcmp(&back.systemData.channel[5], &channel(5), sizeof(ChannelData)), 0);
}

TEST_F(ImageTest, EmptyConfigurationIsTemplateAndFill) {
  build();
  for (int a = 0x040; a < kTemplateSize; ++a) {
    // Only the hold time differs from the template with factory settings.
    const std::uint8_t expected = a == kDtmfHoldTime ? 0x02 : kTemplate[a];
    EXPECT_EQ(image.bytes[a], expected) << std::hex << "at " << a;
  }
  for (int a = kTemplateSize; a < kImageSize; ++a) {
    ASSERT_EQ(image.bytes[a], 0xFF) << std::hex << "at " << a;
  }
  EXPECT_EQ(image.bytes[kFirstUsedChannel], 0);
  EXPECT_EQ(image.bytes[kPriorityChannel], 0xFF);
}

TEST_F(ImageTest, MissingBuffersAndCloningFrequency) {
  EXPECT_EQ(buildImage(nullptr, data.commonData, data.systemData), ImageResult::outOfMemory);
  EXPECT_EQ(parseImage(nullptr, &data.commonData, &data.systemData), ImageResult::outOfMemory);
  EXPECT_EQ(parseImage(&image, nullptr, &data.systemData), ImageResult::outOfMemory);
  EXPECT_EQ(parseImage(&image, &data.commonData, nullptr), ImageResult::outOfMemory);
  // Not set up, and set to what no image can hold (a hand-edited file).
  for (const char* rx : {"000.00000", "999999999", "1e400"}) {
    setText(data.commonData.cloningChannel.rxFrequency, rx);
    // Text that is no usable frequency gets the same result as one never set; 1e400, for instance,
    // exceeds the range of a double.
    EXPECT_EQ(buildImage(&image, data.commonData, data.systemData), ImageResult::cloningRxNotSet)
        << rx;
  }
}

TEST_F(ImageTest, HighestPriorityChannelWinsSetUpOrNot) {
  channel(3) = workedChannel();
  channel(3).priorityChannel = 1;
  channel(7).priorityChannel = 1;  // not set up, still counted
  build();
  // The image has one byte for the priority channel, so of the marks on 3 and 7 just 7 survives,
  // and channel 3 comes back unmarked.
  EXPECT_EQ(image.bytes[kPriorityChannel], 7);
  EXPECT_EQ(int{parsed().systemData.channel[3].priorityChannel}, 0);

  channel(7).priorityChannel = 0;
  build();
  EXPECT_EQ(image.bytes[kPriorityChannel], 3);
  EXPECT_EQ(int{parsed().systemData.channel[3].priorityChannel}, 1);
}

TEST_F(ImageTest, IfSideAndPolarityFlags) {
  // Bit 6 is the inverse of rfIf, and bit 7 is set when rfIf and dcsPolarity differ. With rfIf 1
  // and polarity 0 the bits are 1 and 0, so flags >> 6 is 2. Reading reverses this: bit 6 clear
  // gives rfIf 1, and bit 7 set then gives the opposite polarity, 0.
  struct Case {
    int rfIf, dcsPolarity;
    int bit7, bit6;
  } cases[] = {{0, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 1}};
  for (const Case& c : cases) {
    // Each case starts from reset records, so the cloning frequency build() needs is set anew.
    data.reset();
    setText(data.commonData.cloningChannel.rxFrequency, "440.01250");
    data.commonData.cloningChannel.rxChannelStep = 3;
    data.commonData.cloningChannel.rfIf = static_cast<int16_t>(c.rfIf);
    data.commonData.dcsPolarity = static_cast<int16_t>(c.dcsPolarity);
    channel(0) = workedChannel();
    channel(0).rfIf = static_cast<int16_t>(c.rfIf);
    channel(0).optionalFeature.txHoldTime = 3;
    build();
    const std::uint8_t flagsC = block(0)[kFlagsC];
    const std::uint8_t cloning = image.bytes[kCloningFlags];
    SCOPED_TRACE(testing::Message() << "rfIf " << c.rfIf << " polarity " << c.dcsPolarity);
    EXPECT_EQ(flagsC >> 6, c.bit7 * 2 + c.bit6);
    EXPECT_EQ(flagsC & 0x3F, 0x03);
    EXPECT_EQ(cloning >> 6, c.bit7 * 2 + c.bit6);
    EXPECT_EQ(cloning & 0x3F, 0x30);
    const TKVEData back = parsed();
    EXPECT_EQ(int{back.commonData.dcsPolarity}, c.dcsPolarity);
    EXPECT_EQ(int{back.systemData.channel[0].rfIf}, c.rfIf);
    EXPECT_EQ(int{back.commonData.cloningChannel.rfIf}, c.rfIf);
    EXPECT_STREQ(back.commonData.cloningChannel.rxFrequency, "440.01250");
  }
}

TEST_F(ImageTest, OtakStates) {
  // Two bytes carry three states: the first tells 0 from the rest, the second tells 2 from the
  // others, 0x00 standing for 2.
  struct Case {
    int otak;
    std::uint8_t on, alive;
  } cases[] = {{0, 0x00, 0xFF}, {1, 0x01, 0xFF}, {2, 0x01, 0x00}};
  for (const Case& c : cases) {
    data.commonData.otak = static_cast<int16_t>(c.otak);
    build();
    EXPECT_EQ(image.bytes[kOtakOn], c.on) << c.otak;
    EXPECT_EQ(image.bytes[kOtakAlive], c.alive) << c.otak;
    EXPECT_EQ(int{parsed().commonData.otak}, c.otak);
  }
}

TEST_F(ImageTest, BlankCloningChannelStillGivesPolarity) {
  data.commonData.dcsPolarity = 0;
  build();
  // Only the three frequency bytes are blanked; the flags byte at kCloningFlags keeps what build()
  // wrote.
  image.bytes[kCloningRx] = image.bytes[kCloningRx + 1] = image.bytes[kCloningRx + 2] = 0xFF;
  const TKVEData back = parsed();
  const CloningChannelData blank = blankCloningChannel();
  EXPECT_EQ(std::memcmp(&back.commonData.cloningChannel, &blank, sizeof blank), 0);
  EXPECT_EQ(int{back.commonData.dcsPolarity}, 0);
}

TEST_F(ImageTest, OnlyChannelsInUseWithAFrequencyAreRead) {
  channel(1) = workedChannel();
  channel(2) = workedChannel();
  build();
  block(1)[0] = block(1)[1] = block(1)[2] = 0xFF;              // in use, but no frequency
  // ~0x04 narrows to 0xFB, which clears bit 2, the one for channel 2, and keeps the others.
  image.bytes[kInUseMap] &= static_cast<std::uint8_t>(~0x04);  // frequency, but not in use
  const TKVEData back = parsed();
  const ChannelData blank = blankChannel();
  EXPECT_EQ(std::memcmp(&back.systemData.channel[1], &blank, sizeof blank), 0);
  EXPECT_EQ(std::memcmp(&back.systemData.channel[2], &blank, sizeof blank), 0);
}

// A radio can hold anything: what no record can hold stays out, the rest passes through.
TEST_F(ImageTest, ValuesFromARadioThatNoTextCanHold) {
  channel(0) = workedChannel();
  channel(1) = workedChannel();
  channel(2) = workedChannel();
  build();
  const std::uint8_t below[3] = {0x00, 0x00, 0x02};  // 5 kHz minus the IF: negative
  // As text this would be 20971.51500, eleven characters against the nine of 145.12500.
  const std::uint8_t above[3] = {0xFF, 0xFF, 0x7E};  // 20971.515 MHz
  std::memcpy(block(0), below, 3);
  std::memcpy(block(1), above, 3);
  std::memcpy(block(2) + kBlockTx, above, 3);
  block(2)[kTxInhibitTimer] = 200;
  block(2)[kRxTone] = 0x7F;
  std::memcpy(image.bytes + kCloningRx, above, 3);

  const TKVEData back = parsed();
  const ChannelData blank = blankChannel();
  // An impossible receive frequency blanks the whole channel, whereas an impossible transmit
  // frequency costs only that field, as channel 2 shows below.
  EXPECT_EQ(std::memcmp(&back.systemData.channel[0], &blank, sizeof blank), 0);
  EXPECT_EQ(std::memcmp(&back.systemData.channel[1], &blank, sizeof blank), 0);
  const ChannelData& c = back.systemData.channel[2];
  EXPECT_STREQ(c.rxFrequency, "145.12500");
  EXPECT_STREQ(c.txFrequency, "000.00000");
  EXPECT_EQ(int{c.optionalFeature.txInhibitTimer}, 200);
  EXPECT_EQ(int{c.rxToneType}, 1);
  // The stored byte is one above the code: 0x7F is 127, giving 126.
  EXPECT_EQ(int{c.rxToneCode}, 126);
  EXPECT_STREQ(back.commonData.cloningChannel.rxFrequency, "000.00000");
}

}  // namespace
}  // namespace tessaly
