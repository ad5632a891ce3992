// --json: each command's one document on standard output, read back by a JSON parser.
#include <nlohmann/json.hpp>

#include "batch_fixture.h"

namespace {

using Json = nlohmann::json;

// The whole of standard output as one JSON document; a parse error fails the test.
Json document(const BatchResult& r) {
  Json j = Json::parse(r.out, nullptr, false);
  EXPECT_FALSE(j.is_discarded()) << "not one JSON document:\n" << r.out;
  return j;
}

}  // namespace

TEST_F(BatchTest, CheckJsonTellsTheChannelsOrWhyTheFileDoesNotRead) {
  saveData("good.dat", sample(1));
  const BatchResult good = run({"check", path("good.dat"), "--json"});
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_EQ(document(good), Json({{"file", path("good.dat")},
                                  {"reads", true},
                                  {"channels", {0, 5, 6}},
                                  {"notes", Json::array()}}));

  tessaly::TKVEData empty;
  saveData("empty.dat", empty);
  const Json none = document(run({"check", path("empty.dat"), "--json"}));
  EXPECT_EQ(none["channels"], Json::array());
  ASSERT_EQ(none["notes"].size(), 1u);
  EXPECT_NE(none["notes"][0].get<std::string>().find("Cloning RX Frequency"), std::string::npos);

  // A name of Latin-1 bytes still gives a document a parser takes.
  for (const std::string name : {"missing.dat", "caf\xe9.dat"}) {
    const BatchResult r = run({"check", path(name), "--json"});
    EXPECT_EQ(r.status, 1);
    const Json j = document(r);
    EXPECT_EQ(j["reads"], false) << name;
    EXPECT_EQ(j["error"].get<std::string>().rfind("Unable to open file.", 0), 0u) << j;
    EXPECT_NE(r.err.find("Unable to open file."), std::string::npos) << r.err;
  }
}
