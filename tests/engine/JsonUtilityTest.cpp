// JsonUtility: compact ordered output, round trips, and reading damaged text without throwing.
#include <gtest/gtest.h>

#include <string>

#include "platform/JsonUtility.h"
#include "progression/save/Progression_Save_Data.h"

namespace {

struct Mixed {
  int Count = 0;
  float Ratio = 0;
  bool Flag = false;
  std::string Name;

  static constexpr auto Fields = std::make_tuple(Field{"Count", &Mixed::Count}, Field{"Ratio", &Mixed::Ratio},
                                                 Field{"Flag", &Mixed::Flag}, Field{"Name", &Mixed::Name});
};

TEST(JsonUtility, WritesCompactObjectInDeclarationOrder) {
  EXPECT_EQ(JsonUtility::ToJson(Progression_Save_Data{2, 5}), R"({"EnvironmentNumber":2,"Members":5})");
  EXPECT_EQ(JsonUtility::ToJson(Mixed{-7, 0.5f, true, "a\"b"}), R"({"Count":-7,"Ratio":0.5,"Flag":true,"Name":"a\"b"})");
}

TEST(JsonUtility, RoundTripsEveryMemberType) {
  for (const Mixed& m : {Mixed{}, Mixed{2147483647, -1.25e-3f, true, "Machli \xc3\xa9"},
                         Mixed{-2147483647 - 1, 3.4e38f, false, ""}}) {
    Mixed back = JsonUtility::FromJson<Mixed>(JsonUtility::ToJson(m));
    EXPECT_EQ(back.Count, m.Count);
    EXPECT_EQ(back.Ratio, m.Ratio);
    EXPECT_EQ(back.Flag, m.Flag);
    EXPECT_EQ(back.Name, m.Name);
  }
  EXPECT_EQ(JsonUtility::FromJson<Progression_Save_Data>(JsonUtility::ToJson(Progression_Save_Data{2, 5})),
            (Progression_Save_Data{2, 5}));
}

TEST(JsonUtility, InvalidUtf8InAStringIsWrittenWithoutThrowing) {
  std::string text = JsonUtility::ToJson(Mixed{1, 0, false, "ab\xff"});
  Mixed back = JsonUtility::FromJson<Mixed>(text);
  EXPECT_EQ(back.Count, 1);
  EXPECT_EQ(back.Name, "ab\xef\xbf\xbd");
}

TEST(JsonUtility, DamagedTextReadsAsZeroValues) {
  struct Case {
    const char* text;
    Progression_Save_Data expected;
    bool clean;
  };
  const Case cases[] = {
      {"", {0, 0}, false},
      {"not json", {0, 0}, false},
      {R"({"EnvironmentNumber":2,)", {0, 0}, false},
      {"[2,5]", {0, 0}, false},
      {"42", {0, 0}, false},
      {"null", {0, 0}, false},
      {R"("{\"EnvironmentNumber\":2}")", {0, 0}, false},
      {R"({"EnvironmentNumber":"2","Members":5})", {0, 5}, false},
      {R"({"EnvironmentNumber":2.5,"Members":5})", {0, 5}, false},
      {R"({"EnvironmentNumber":true,"Members":null})", {0, 0}, false},
      {R"({"EnvironmentNumber":{"a":1},"Members":[5]})", {0, 0}, false},
      {R"({"EnvironmentNumber":2147483648,"Members":5})", {0, 5}, false},
      {R"({"EnvironmentNumber":-2147483649,"Members":5})", {0, 5}, false},
      {R"({"EnvironmentNumber":18446744073709551616,"Members":5})", {0, 5}, false},
      {R"({"EnvironmentNumber":2147483647,"Members":-2147483648})", {2147483647, -2147483647 - 1}, true},
      {"{}", {0, 0}, true},
      {R"({"Members":5})", {0, 5}, true},
      {R"({"Members":5,"EnvironmentNumber":2,"Extra":[1,{"x":2}]})", {2, 5}, true},
      {" \n{ \"EnvironmentNumber\" : 2 , \"Members\" : 5 }\t", {2, 5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonUtility::FromJson<Progression_Save_Data>(c.text), c.expected);

    Progression_Save_Data record{9, 9};
    std::string problem = "stale";
    EXPECT_EQ(JsonUtility::FromJson(c.text, record, problem), c.clean);
    EXPECT_EQ(record, c.expected);
    EXPECT_EQ(problem.empty(), c.clean) << problem;
  }
}

TEST(JsonUtility, WrongTypesOfOtherMemberKindsReadAsZero) {
  Mixed m = JsonUtility::FromJson<Mixed>(R"({"Count":3,"Ratio":"0.5","Flag":1,"Name":7})");
  EXPECT_EQ(m.Count, 3);
  EXPECT_EQ(m.Ratio, 0.0f);
  EXPECT_FALSE(m.Flag);
  EXPECT_EQ(m.Name, "");

  m = JsonUtility::FromJson<Mixed>(R"({"Ratio":1e300,"Flag":true,"Name":"x"})");
  EXPECT_EQ(m.Ratio, 0.0f);
  EXPECT_TRUE(m.Flag);
  EXPECT_EQ(m.Name, "x");

  EXPECT_EQ(JsonUtility::FromJson<Mixed>(R"({"Ratio":2})").Ratio, 2.0f);
}

TEST(JsonUtility, ProblemNamesTheMember) {
  Progression_Save_Data record;
  std::string problem;
  EXPECT_FALSE(JsonUtility::FromJson(R"({"Members":"five"})", record, problem));
  EXPECT_NE(problem.find("\"Members\""), std::string::npos) << problem;
  EXPECT_FALSE(JsonUtility::FromJson("[]", record, problem));
  EXPECT_NE(problem.find("not an object"), std::string::npos) << problem;
}

}  // namespace
