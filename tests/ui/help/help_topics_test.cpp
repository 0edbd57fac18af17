/*
 * Checks the help texts that HelpTexts builds for one language at a time and hands out by topic. A
 * table of opening lines drives one test over repeated builds of the same object, and a second
 * test pins the end of the English Add topic. Both tests call Build before they read with Of.
 */
#include "app/ui/help/help_topics.h"

#include <gtest/gtest.h>

namespace kavelto {
namespace {

struct FirstLines {
  HelpTopic topic;
  const char* us;
  const char* fr;
};

constexpr FirstLines kFirstLines[] = {
    {HelpTopic::Concepts, "Thank you for using this product", "Merci d'utiliser ce produit !"},
    {HelpTopic::Add, "Methods to ADD an item to the list", "Méthodes pour ajouter un élément à la liste"},
    {HelpTopic::Remove, "Methods to REMOVE an item", "Suppression d'un élément"},
    {HelpTopic::Edit, "Methods to EDIT an item to the list", "Modification d'un élément"},
    {HelpTopic::Move, "Methods to MOVE an item ", "Déplacer un élément "},
    {HelpTopic::Clear, "How to Clear the current list", "Remise à 0 de la liste"},
    {HelpTopic::Exit, "Methods to EXIT the program", "Quitter le programme"},
    {HelpTopic::Go, "Methods to START the program with the current selection",
     "Lancer la sélection en cours"},
    {HelpTopic::Save, "Methods to SAVE the current list", "Sauvegarde de la sélection courante"},
    {HelpTopic::Options, "Program Options", "Options du programme"},
};

// Without a carriage return find gives npos and substr returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\r')); }

TEST(HelpTopicsTest, EachTopicStartsWithItsFirstLineInTheLanguageLastBuilt) {
  HelpTexts texts;
  // French comes back after English on the same object, so a text left over from the build before
  // shows up in either direction.
  for (Language language : {Language::French, Language::USEnglish, Language::French}) {
    texts.Build(language);
    for (const FirstLines& expected : kFirstLines) {
      const std::string& text = texts.Of(expected.topic);
      EXPECT_EQ(FirstLine(text), language == Language::French ? expected.fr : expected.us);
      EXPECT_EQ(text.find('\n'), std::string::npos) << "lines are joined with carriage returns";
      // More than 20 characters must follow the first line: Program Options has 15, so that topic
      // needs at least 36.
      EXPECT_GT(text.size(), FirstLine(text).size() + 20) << "a topic has a body";
    }
  }
}

TEST(HelpTopicsTest, TheEnglishAddTopicEndsWithTheExamplePair) {
  HelpTexts texts;
  texts.Build(Language::USEnglish);
  EXPECT_TRUE(texts.Of(HelpTopic::Add)
                  .ends_with("MS Word Monthly Report \r"
                             "Command line: c:\\winword\\winword.exe c:\\files\\myfile.doc"));
}

}  // namespace
}  // namespace kavelto
