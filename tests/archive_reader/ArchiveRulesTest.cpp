// The archive reader's rules, each on a few lines of UTF-8 (with a byte-order
// mark, so no marker is needed to tell the encoding), against the JSON the
// game page gets.
#include <gtest/gtest.h>

#include <string>

#include "ArchiveReader.h"
#include "CharacterReferences.h"
#include "PackJson.h"

namespace korvimo {
namespace {

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The text is given without its byte-order mark, which Json() adds.
struct RuleCase {
    const char* name;
    std::string text;
    std::string json;  // the pack's JSON after its file, title and encoding
};

// The folder must not show in the result: "folder/t.txt" gives the file "t.txt" and, when no
// heading sets one, the title "t".
std::string Json(std::string_view text) {
    return PackJson(ReadArchivePack("\xEF\xBB\xBF" + std::string(text), "folder/t.txt"));
}

class ArchiveRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ArchiveRule, ReadsAsTheArchiveMeansIt) {
    const RuleCase& c = GetParam();
    // The whole string is compared, so the order of the keys counts and an unexpected member fails
    // the case. A case's json follows a comma and precedes the closing brace, so it must be at
    // least one complete member without outer braces.
    EXPECT_EQ(Json(c.text), R"({"file":"t.txt","title":"t","encoding":"UTF-8",)" + c.json + "}");
}

// Near misses stand beside each match. "Вопрос" heads a question after blanks or a tab and before
// a number with its colon or dot directly behind it: "Вопрос 12." counts, "Вопрос 5 :" and "вопрос
// 3:" stay text. Two spaces, a tab or a blank line start a paragraph, one space does not; "1.
// Пункт" starts one too, but "12.", "1998. Год" and "1.5 литра" flow on. A handout left open ends
// at the next question heading. A lone CR vanishes without leaving a space, and nothing after \x1A
// is read.
const RuleCase RuleCases[] = {
    {"QuestionsOnlyAtHeadings",
     "Вопрос 1:\nТекст. Вопрос 2: не вопрос.\nВопрос снят из-за ошибки.\nВопрос: тоже нет.\nвопрос 3: нет.\n"
     "Вопросы 4: нет.\nВопрос 5 : нет.\nОтвет: Да.\n  Вопрос 12. Второй.\n\tВопрос\t7:\nОтвет:\nНет.\n",
     R"("questions":[{"number":"1","text":[{"p":"Текст. Вопрос 2: не вопрос. Вопрос снят из-за ошибки. )"
     R"(Вопрос: тоже нет. вопрос 3: нет. Вопросы 4: нет. Вопрос 5 : нет."}],"answer":[{"p":"Да."}]},)"
     R"({"number":"12","text":[{"p":"Второй."}]},{"number":"7","answer":[{"p":"Нет."}]}])"},
    {"EveryFieldOnItsLineOrAfterIt",
     "Вопрос 1:\nТекст.\nОтвет: Один.\nЗачёт: Раз.\nЗачет:\nОдин раз.\nНезачёт: Два.\nНезачет: Три.\n"
     "Комментарий: К.\nКомментарии: Ещё.\nИсточник: И.\nИсточники: Ещё.\nАвтор: А.\nАвторы: Б.\n"
     "Рейтинг: 5.\nТема: Т.\nОтветы: не поле.\nОТВЕТ: не поле.\n",
     R"("questions":[{"number":"1","text":[{"p":"Текст."}],"answer":[{"p":"Один."}],)"
     R"("accepted":[{"p":"Раз."},{"p":"Один раз."}],"rejected":[{"p":"Два."},{"p":"Три."}],)"
     R"("comment":[{"p":"К."},{"p":"Ещё."}],"source":[{"p":"И."},{"p":"Ещё."}],"author":[{"p":"А."},{"p":"Б."}],)"
     R"("rating":[{"p":"5."}],"theme":[{"p":"Т. Ответы: не поле. ОТВЕТ: не поле."}]}])"},
    {"WrappedLinesFlowIntoParagraphs",
     "Вопрос 1:\nПервая строка\nпродолжается.\n\nВторой абзац\n один пробел\n  два пробела\n"
     "\tтабуляция\n1. Пункт\nпродолжение пункта\n2) Второй\n12.\n1998. Год\n1999 год\n1.5 литра\n",
     R"("questions":[{"number":"1","text":[{"p":"Первая строка продолжается."},)"
     R"({"p":"Второй абзац один пробел"},{"p":"два пробела"},{"p":"табуляция"},)"
     R"({"p":"1. Пункт продолжение пункта"},{"p":"2) Второй"},{"p":"12. 1998. Год 1999 год 1.5 литра"}]}])"},
    {"PicturesAndSoundsSplitParagraphs",
     "Вопрос 1:\n(pic: 1.jpg)\n  До (pic:  2.gif ) после\n(aud: 3.mp3)(pic: )(pic: 4.jpg\n",
     R"("questions":[{"number":"1","text":[{"pic":"1.jpg"},{"p":"До"},{"pic":"2.gif"},{"p":"после"},)"
     R"({"aud":"3.mp3"},{"p":"(pic: )(pic: 4.jpg"}]}])"},
    {"MarksAfterAPictureEndTheSentenceBeforeIt",
     "Вопрос 1:\nПеред вами рисунок (pic: x.jpg). Что на нём?\nСмотрите (pic: y.jpg).\n\n(pic: z.jpg).\n"
     "Звук (aud: a.mp3)?! После.\n",
     R"("questions":[{"number":"1","text":[{"p":"Перед вами рисунок."},{"pic":"x.jpg"},{"p":"Что на нём? Смотрите."},)"
     R"({"pic":"y.jpg"},{"pic":"z.jpg"},{"p":"Звук?!"},{"aud":"a.mp3"},{"p":"После."}]}])"},
    {"HandoutsInEitherSpelling",
     "Вопрос 1:\n   <раздатка>\n   Строка один,\n   строка два.\n   </раздатка>\nТекст.\n"
     "Ответ: ‹раздатка›Внутри (pic: a.png)‹/раздатка› после </раздатка>\n"
     "Комментарий: <раздатка></раздатка>пусто <раздатка>не <раздатка> закрыта\n\nвсё ещё\n",
     R"("questions":[{"number":"1","text":[{"handout":[{"p":"Строка один,"},{"p":"строка два."}]},{"p":"Текст."}],)"
     R"("answer":[{"handout":[{"p":"Внутри"},{"pic":"a.png"}]},{"p":"после \u003c/раздатка\u003e"}],)"
     R"("comment":[{"p":"пусто"},{"handout":[{"p":"не \u003cраздатка\u003e закрыта"},{"p":"всё ещё"}]}]}])"},
    {"NoLabelInsideAHandout",
     "Вопрос 10:\n   ‹раздатка›\n   Вопрос: [ПРОПУСК 1]\n   Ответ: [ПРОПУСК 2]\nАвтор: [ПРОПУСК 3]\n"
     "   ‹/раздатка›\nЗаполните пропуски.\nОтвет:\nРыба.\nКомментарий: <раздатка>\nИсточник: в раздатке\n"
     "Вопрос 11:\nДальше.\n",
     R"("questions":[{"number":"10","text":[{"handout":[{"p":"Вопрос: [ПРОПУСК 1]"},{"p":"Ответ: [ПРОПУСК 2] )"
     R"(Автор: [ПРОПУСК 3]"}]},{"p":"Заполните пропуски."}],"answer":[{"p":"Рыба."}],)"
     R"("comment":[{"handout":[{"p":"Источник: в раздатке"}]}]},{"number":"11","text":[{"p":"Дальше."}]}])"},
    {"FieldLabelsOnlyAtTheLineStart",
     "Вопрос 7:\nГерой рассказа говорит:\n   Автор: Я принёс вам рукопись.\n\tОтвет: Оставьте.\n"
     "Кто он?\nОтвет:\nПисатель.\nАвтор:\nИван Петров\n",
     R"("questions":[{"number":"7","text":[{"p":"Герой рассказа говорит:"},{"p":"Автор: Я принёс вам рукопись."},)"
     R"({"p":"Ответ: Оставьте. Кто он?"}],"answer":[{"p":"Писатель."}],"author":[{"p":"Иван Петров"}]}])"},
    {"TextModeAsTheWindowReads", "Вопрос 1:\r\nПервая\r\nвторая\rтретья\r\nОтвет: Да.\x1A\nВопрос 2:\nпосле конца\n",
     R"("questions":[{"number":"1","text":[{"p":"Первая втораятретья"}],"answer":[{"p":"Да."}]}])"},
};

// Names each case by its own name instead of its index, so adding a case in the middle renames no
// other test.
INSTANTIATE_TEST_SUITE_P(Cases, ArchiveRule, ::testing::ValuesIn(RuleCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Headings before the first question fill the pack, and those after "Тур:" the latest tour, except
// that "Чемпионат" and "Пакет" still extend the pack's title. In the source of the first question
// "Дата: 1900" stays text, while "Дата:" alone on its line after a later answer dates the tour. A
// repeated heading adds a line: "Редактор: Иван" and "Редакторы: Пётр" give "Иван\nПётр".
TEST(ArchiveHeadings, BelongToThePackOrTheTourNeverToAnAnswer) {
    const std::string text =
        "Сборник вопросов\n\nЧемпионат: Кубок\nгорода\nДата:\n01-Jan-2001\nРедактор: Иван\nРедакторы: Пётр\n"
        "Инфо:\nСпасибо\nвсем.\nВид: ЧГК\nТип: ЧГК\nURL: /a\nСсылка: /b\nКопирайт: К\nОбработан: О\n"
        "Автор: Сам\n\nВопрос 1:\nТекст.\nОтвет:\nДа.\nИсточник:\nСсылка: http://x\nДата: 1900\n\n"
        "Тур:\nПервый тур\nРедактор:\nМария\nВопрос 1:\nЕщё.\nОтвет:\nНет.\nДата:\n02-Feb-2002\n"
        "Чемпионат:\nи области\nПакет: и края\nТур: Второй\nАвтор: Гость\nВопрос 1:\nТретий.\n";
    // The lines before the first label open the info, and "Инфо:" adds to them. Tours count from
    // 0, and the question before the first tour has no "tour" member at all. Each tour numbers its
    // questions from 1 again, so a number alone does not identify a question.
    EXPECT_EQ(
        Json(text),
        R"({"file":"t.txt","title":"Кубок\nгорода\nи области\nи края","date":"01-Jan-2001",)"
        R"("editors":"Иван\nПётр","info":"Сборник вопросов\nСпасибо\nвсем.","kind":"ЧГК\nЧГК","url":"/a\n/b",)"
        R"("copyright":"К","processed":"О","author":"Сам","encoding":"UTF-8",)"
        R"("tours":[{"title":"Первый тур","editors":"Мария","date":"02-Feb-2002"},{"title":"Второй","author":"Гость"}],)"
        R"("questions":[{"number":"1","text":[{"p":"Текст."}],"answer":[{"p":"Да."}],)"
        R"("source":[{"p":"Ссылка: http://x Дата: 1900"}]},)"
        R"({"number":"1","tour":0,"text":[{"p":"Ещё."}],"answer":[{"p":"Нет."}]},)"
        R"({"number":"1","tour":1,"text":[{"p":"Третий."}]}]})");
}

// Without a question there is nothing to answer, so the "Ответ:" line is plain text too. Line
// breaks are kept in the info but the blank line is dropped, and the "questions" member is left
// out rather than written as an empty list.
TEST(ArchiveHeadings, TextWithNoHeadingIsThePacksInfo) {
    EXPECT_EQ(
        Json("Просто текст,\nбез вопросов.\n\nОтвет: тоже текст.\n"),
        R"({"file":"t.txt","title":"t","info":"Просто текст,\nбез вопросов.\nОтвет: тоже текст.","encoding":"UTF-8"})");
}

TEST(ArchiveReader, HasNoLimitOnQuestions) {
    std::string text;
    constexpr int Count = 3195;
    for (int i = 1; i <= Count; ++i) text += "Вопрос " + std::to_string(i) + ":\nТекст.\nОтвет:\nДа.\n\n";
    // Unlike Json(), this passes the text without a byte-order mark, so the reader has to
    // recognise UTF-8 by itself; the Cyrillic answer compared below would come out wrong
    // otherwise.
    const ArchivePack pack = ReadArchivePack(text, "big.txt");
    // An assertion that stops the test, because back() on an empty list is undefined.
    ASSERT_EQ(pack.questions.size(), std::size_t{Count});
    EXPECT_EQ(pack.questions.back().number, std::to_string(Count));
    // The outer parentheses keep the macro from taking the comma inside the braces as the end of
    // its argument.
    EXPECT_EQ(pack.questions.back()[Field::Answer], (Blocks{{.kind = Block::Kind::Paragraph, .text = "Да."}}));
}

TEST(PackJson, EscapesForAScriptElementAndLeavesOutWhatIsEmpty) {
    const std::string text = "Вопрос 1:\n\"Кавычки\" \\ <b>&</b> \x01\x7F\nЗачёт:\nОтвет:\n";
    // \x7F has an ordinary literal to itself, since a raw string would keep the backslash and
    // letters instead of making the byte.
    EXPECT_EQ(Json(text), R"({"file":"t.txt","title":"t","encoding":"UTF-8","questions":[{"number":"1",)"
                          R"("text":[{"p":"\"Кавычки\" \\ \u003cb\u003e\u0026\u003c/b\u003e \u0001)"
                          "\x7F"
                          R"("}]}]})");
}

TEST(PackJson, NamesTheFileAsValidUtf8) {
    // Backslashes separate folders as well as slashes do. The byte \xFF can never occur in UTF-8,
    // so it is replaced by U+FFFD in both the file and the title. An empty text is reported as
    // Windows-1251.
    EXPECT_EQ(PackJson(ReadArchivePack("", "C:\\packs\\\xFFname.txt")),
              R"({"file":"�name.txt","title":"�name","encoding":"Windows-1251"})");
    // Cutting the extension here would leave an empty title, so the whole name serves.
    EXPECT_EQ(PackJson(ReadArchivePack("", ".txt")), R"({"file":".txt","title":".txt","encoding":"Windows-1251"})");
}

// Pictures inside a handout count as well. The second b.jpg adds nothing and does not move the
// first, so c.jpg comes last.
TEST(MediaNames, EachPictureAndSoundOnceInTheOrderFirstNamed) {
    const std::string text =
        "Вопрос 1:\n(pic: b.jpg)\nОтвет: (aud: s.mp3)\nВопрос 2:\n<раздатка>(pic: a.jpg)</раздатка>\n"
        "Комментарий: (pic: b.jpg) (pic: c.jpg)\n";
    EXPECT_EQ(MediaNames(ReadArchivePack("\xEF\xBB\xBF" + text, "t.txt")),
              (std::vector<std::string>{"b.jpg", "s.mp3", "a.jpg", "c.jpg"}));
}

// The archive's HTML character references, decoded as a browser decodes
// them; what is no reference stays as written.
TEST(CharacterReferences, DecodeAsABrowserWould) {
    // Numbers from 128 to 159 are read as Windows-1252, so 150 is a dash, while 129 has no
    // character there and stays U+0081. Zero, surrogates and anything above U+10FFFF (1114112 is
    // one past it), even a number too long for an integer, become U+FFFD. A numeric reference may
    // lack its semicolon, but "&nbsp без" is left alone. Names are case-sensitive, and decoding
    // runs once: "&amp;lt;" ends as "&lt;", not "<".
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"&nbsp;", "\u00A0"},
        {"caf&eacute;", "café"},
        {"&#960;", "π"},
        {"&#x3C0;", "π"},
        {"&#X3c0;", "π"},
        {"&pi; &Pi; &sigmaf;", "π Π ς"},
        {"&laquo;x&raquo;", "«x»"},
        {"&mdash;&hellip;", "—…"},
        {"&yuml;&THORN;", "ÿÞ"},
        {"&#150; &#x80;", "– €"},
        {"&#129;", "\u0081"},
        {"&#0;", "\uFFFD"},
        {"&#xD800;", "\uFFFD"},
        {"&#1114112;", "\uFFFD"},
        {"&#99999999999999999999;", "\uFFFD"},
        {"&#960 и", "π и"},
        {"&nosuch;", "&nosuch;"},
        {"&nbsp без", "&nbsp без"},
        {"AT&T", "AT&T"},
        {"&; &#; &#x;", "&; &#; &#x;"},
        {"&amp;lt;", "&lt;"},
        {"&", "&"},
        {"&NBSP;", "&NBSP;"},
        {"", ""},
    };
    // The input is printed on failure, since the loop gives the cases no names.
    for (const auto& c : cases) EXPECT_EQ(DecodeCharacterReferences(c.text), c.shown) << c.text;
}

// In the texts and the headings; a picture's name is a file's and stays.
TEST(CharacterReferences, AreDecodedInTextsAndHeadingsNotInFileNames) {
    const ArchivePack pack = ReadArchivePack(
        "\xEF\xBB\xBFЧемпионат: Кубок&nbsp;города\nВопрос 1:\n(pic: a&amp;b.jpg) &#960; &eacute;\n"
        "Ответ: &laquo;Да&raquo;\n",
        "t.txt");
    EXPECT_EQ(pack.headings[Heading::Title], "Кубок\u00A0города");
    // Stops here if the question was not found, before the lines below index into the list.
    ASSERT_EQ(pack.questions.size(), 1u);
    // The same reference syntax appears in both blocks: the picture keeps "&amp;" literally, while
    // the text after it is decoded.
    EXPECT_EQ(pack.questions[0][Field::Text],
              (Blocks{{.kind = Block::Kind::Picture, .text = "a&amp;b.jpg"}, {.text = "π é"}}));
    EXPECT_EQ(pack.questions[0][Field::Answer], Blocks{{.text = "«Да»"}});
}

}  // namespace
}  // namespace korvimo
