// --json: each command's one document on standard output, read back by a JSON parser; and the
// columns the same commands print without it.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "batch_fixture.h"

namespace {

using Json = nlohmann::json;

// The whole of standard output as one JSON document; a parse error fails the test.
Json document(const BatchResult& r) {
  // With exceptions turned off, text that does not parse comes back as a discarded value, so the
  // check below can print the whole output. The parser also wants the end of the input after the
  // document, so a stray line printed behind it counts as a failure too.
  Json j = Json::parse(r.out, nullptr, false);
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void;
  // after a failure the caller goes on with the discarded value.
  EXPECT_FALSE(j.is_discarded()) << "not one JSON document:\n" << r.out;
  return j;
}

}  // namespace

TEST_F(BatchTest, CheckJsonTellsTheChannelsOrWhyTheFileDoesNotRead) {
  saveData("good.dat", sample(1));
  const BatchResult good = run({"check", path("good.dat"), "--json"});
  EXPECT_EQ(good.status, 0) << good.err;
  // The whole object is compared, so an added or a missing key fails here. Json::array() is
  // spelled out because empty braces would not make an array.
  EXPECT_EQ(document(good), Json({{"file", path("good.dat")},
                                  {"reads", true},
                                  {"channels", {0, 5, 6}},
                                  {"notes", Json::array()}}));

  // A file with no channel in use still reads: the list is empty and one note tells why.
  tessaly::TKVEData empty;
  saveData("empty.dat", empty);
  const Json none = document(run({"check", path("empty.dat"), "--json"}));
  EXPECT_EQ(none["channels"], Json::array());
  // ASSERT, since the next line takes element 0 of a const array, which must exist.
  ASSERT_EQ(none["notes"].size(), 1u);
  EXPECT_NE(none["notes"][0].get<std::string>().find("Cloning RX Frequency"), std::string::npos);

  // A name of Latin-1 bytes still gives a document a parser takes.
  for (const std::string name : {"missing.dat", "caf\xe9.dat"}) {
    // The byte E9 before a full stop is not valid UTF-8, and the parser refuses such a string. The
    // name therefore cannot go into the document byte for byte.
    const BatchResult r = run({"check", path(name), "--json"});
    EXPECT_EQ(r.status, 1);
    const Json j = document(r);
    EXPECT_EQ(j["reads"], false) << name;
    // rfind from position 0 tests for a prefix, so more text may follow the message.
    EXPECT_EQ(j["error"].get<std::string>().rfind("Unable to open file.", 0), 0u) << j;
    EXPECT_NE(r.err.find("Unable to open file."), std::string::npos) << r.err;
  }
}

TEST_F(BatchTest, BackupsLineUpTheirColumnsAndGiveThemAsJson) {
  // A backup folder as the program leaves it: reads of one second, a backup without its data
  // file, one whose data file does not read, and a data file without its image.
  std::filesystem::create_directories(path("backups"));
  writeFile("zq481.INI", "BACKUP=" + path("backups") + "\n");
  tessaly::TKVEData many = sample(1);
  for (int n = 0; n < 12; n++) {
    const std::string mhz = std::to_string(150 + n) + ".12500";
    // The + 1 copies the closing NUL as well, which ends the text in the fixed field. Channels 0
    // to 11 get 150.12500 to 161.12500.
    std::memcpy(many.systemData.channel[n].rxFrequency, mhz.c_str(), mhz.size() + 1);
  }
  // The same image goes with backups of three, twelve and one channels, so the channels listed
  // have to come from the .DAT file.
  const std::string image(2048, '\0');
  writeFile("backups/2026-12-22T093015-read.DAT", sample(1).toText());
  writeFile("backups/2026-12-22T093015-read.bin", image);
  writeFile("backups/2026-12-22T093015-read-2.DAT", many.toText());
  writeFile("backups/2026-12-22T093015-read-2.bin", image);
  writeFile("backups/2026-12-23T101010-before-write.bin", image);
  writeFile("backups/2026-12-24T080000-verify.DAT", "damaged");
  writeFile("backups/2026-12-24T080000-verify.bin", image);
  writeFile("backups/2026-12-25T120000-read.DAT", tessaly::TKVEData().toText());
  tessaly::TKVEData one;
  std::snprintf(one.systemData.channel[7].rxFrequency, sizeof one.systemData.channel[7].rxFrequency,
                "%s", "151.12500");
  writeFile("backups/2026-12-26T070000-read.DAT", one.toText());
  writeFile("backups/2026-12-26T070000-read.bin", image);

  const BatchResult list = run({"backups"});
  ASSERT_EQ(list.status, 0) << list.err;
  // Exact text, because the padding is what is tested: the kind and name columns are as wide as
  // their longest entry, and the counts are right-aligned, 3 under 12. Neighbouring channels join
  // into a range, so 0, 5, 6 prints as "0, 5-6".
  EXPECT_EQ(
      list.out,
      "backups in " + path("backups") +
          "\n"
          "2026-12-22 09:30:15  read          2026-12-22T093015-read           3 channels: "
          "0, 5-6\n"
          "2026-12-22 09:30:15  read          2026-12-22T093015-read-2        12 channels: "
          "0-11\n"
          "2026-12-23 10:10:10  before-write  2026-12-23T101010-before-write  no data file\n"
          "2026-12-24 08:00:00  verify        2026-12-24T080000-verify        the data file "
          "does not read\n"
          "2026-12-25 12:00:00  read          2026-12-25T120000-read          no channels "
          "(no .bin)\n"
          "2026-12-26 07:00:00  read          2026-12-26T070000-read           1 channel: 7\n");

  const BatchResult r = run({"backups", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  const Json j = document(r);
  EXPECT_EQ(j["folder"], path("backups"));
  // The entries are taken by index below, in the order of the table above.
  ASSERT_EQ(j["backups"].size(), 6u) << j;
  const std::string b = path("backups") + "/";
  EXPECT_EQ(j["backups"][0], Json({{"time", "2026-12-22 09:30:15"},
                                   {"kind", "read"},
                                   {"name", "2026-12-22T093015-read"},
                                   {"image", b + "2026-12-22T093015-read.bin"},
                                   {"data_file", b + "2026-12-22T093015-read.DAT"},
                                   {"channels", {0, 5, 6}}}));
  EXPECT_EQ(j["backups"][1]["channels"].size(), 12u);
  // Null means the channels are not known, for want of a data file (entry 2) or because it does
  // not read (entry 3). Entry 4 was read and has none, so it gives an empty array.
  EXPECT_EQ(j["backups"][2]["data_file"], nullptr);
  EXPECT_EQ(j["backups"][2]["channels"], nullptr);
  EXPECT_EQ(j["backups"][3]["channels"], nullptr);
  EXPECT_EQ(j["backups"][4]["image"], nullptr);
  EXPECT_EQ(j["backups"][4]["channels"], Json::array());
}

TEST_F(BatchTest, DiffJsonHoldsTheLinesInPartsWithTheSameExitStatus) {
  saveData("a.dat", sample(0));
  saveData("b.dat", sample(5));
  const BatchResult lines = run({"diff", path("a.dat"), path("b.dat")});
  // The exit status is 1 when the files differ, 0 when they are the same and 2 on trouble, with or
  // without --json.
  ASSERT_EQ(lines.status, 1) << lines.err;
  const BatchResult r = run({"diff", path("a.dat"), path("b.dat"), "--json"});
  EXPECT_EQ(r.status, 1) << r.err;
  const Json j = document(r);
  EXPECT_EQ(j["a"], path("a.dat"));
  EXPECT_EQ(j["b"], path("b.dat"));
  EXPECT_EQ(j["same"], false);
  std::string joined;
  // Puts each difference together again as where, field and "old -> new", so that the parts must
  // give the plain output exactly, in the same order.
  for (const Json& d : j["differences"])
    joined += d["where"].get<std::string>() + "  " + d["field"].get<std::string>() + "  " +
              d["a"].get<std::string>() + " -> " + d["b"].get<std::string>() + "\n";
  EXPECT_EQ(joined, lines.out);
  // One difference known beforehand; without it, two empty texts would pass the comparison above.
  EXPECT_NE(joined.find("\"1204\" -> \"1254\""), std::string::npos) << joined;

  const BatchResult same = run({"diff", path("a.dat"), path("a.dat"), "--json"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(document(same), Json({{"a", path("a.dat")},
                                  {"b", path("a.dat")},
                                  {"same", true},
                                  {"differences", Json::array()}}));
  // Trouble prints no document.
  const BatchResult trouble = run({"diff", path("a.dat"), path("none.dat"), "--json"});
  EXPECT_EQ(trouble.status, 2);
  EXPECT_EQ(trouble.out, "");
}
