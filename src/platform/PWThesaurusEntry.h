#pragma once

#include <set>
#include <string>

/// One meaning of a word that was looked up in the thesaurus. Any field may be empty.
struct PWThesaurusEntry {
    std::string label;
    std::string qualifier;
    std::string meaning;
    std::set<std::string> synonyms;
    std::set<std::string> antonyms;
    std::set<std::string> related;
    std::set<std::string> contrasting;
    std::set<std::string> compareTo;
};
