#include "online/tutorials/PWTutorialContent.h"

namespace {

using Nodes = std::vector<PWTutorialNode>;

PWTutorialNode Plain(const std::string& text, Nodes children = {}) {
    return {text, ListItemType::Plain, std::move(children)};
}
PWTutorialNode Bullet(const std::string& text, Nodes children = {}) {
    return {text, ListItemType::Bullet, std::move(children)};
}
PWTutorialNode Numbered(const std::string& text, Nodes children = {}) {
    return {text, ListItemType::Numbered, std::move(children)};
}

// ---- The Beat Board

/// The five things that a central conflict is made of.
Nodes ConflictParts(const char* goal) {
    return {
        Numbered(goal),
        Numbered("What stands most in the way of that goal."),
        Numbered("What your main character has to do to take that obstacle on."),
        Numbered("The worst that will happen if your main character fails."),
        Numbered("How your main character is changed by the conflict, or stays the same."),
    };
}

/// The manuscript's Beat Board, of which the screenplay, graphic novel and podcast ones are variations.
struct BeatBoardWording {
    const char* greatJob = "Great job! ";
    const char* lookAtThat = "Look at that! ";
    const char* anotherBeat = "Create another beat. ";
    bool conflictHeadlineIsBullet = false;
    bool oneItemForTheSecondCharacter = false;
    bool conflictNote = false;
    const char* endOfAct1Hint = "Often it is your character's first try at the central conflict, but anything that "
                                "serves the story will do.";
};

PWTutorialSteps BeatBoard(const BeatBoardWording& wording) {
    PWTutorialSteps steps;
    steps.push_back(Plain("Create a beat.", {Bullet("Double-click anywhere on the Beat Board."),
                                             Bullet("Describe your story in one sentence in the beat body."),
                                             Bullet("Title the beat with your story's title.")}));
    steps.push_back(
        Plain(wording.greatJob, {Plain("This first step is often the hardest and you've already taken it. "),
                                 Bullet("Now create a new beat, give it your main character's name as its title, and "
                                        "sum the character up in a few words in its body.")}));
    if (wording.oneItemForTheSecondCharacter)
        steps.push_back(Plain("Create a new beat.",
                              {Bullet("Give it the name of your second most important character (an ally, an enemy "
                                      "or a love interest) and describe them in the body.")}));
    else
        steps.push_back(Plain("Create a new beat.",
                              {Bullet("Title it with the name of your second most important character: an ally, an "
                                      "enemy or perhaps a love interest."),
                               Bullet("Describe this character in the beat's body.")}));
    Nodes conflict;
    if (wording.conflictNote) {
        conflict.push_back(Plain("(In an interview or conversation podcast this beat would be the \"Main Content\" "
                                 "and the acts would be \"Segments.\" This tutorial is for narrative non-fiction "
                                 "podcasts and for fiction podcasts, which are also called \"Audio Dramas.\")"));
        conflict.push_back(Bullet("In the beat body, describe the following five things:",
                                  ConflictParts("Your main character's goal in the story.")));
    } else {
        conflict.push_back(Bullet("In the body, describe the following five things:",
                                  ConflictParts("Your main character's goal in the story.")));
    }
    steps.push_back({"Create a new beat and title this one \"Central Conflict.\" ",
                     wording.conflictHeadlineIsBullet ? ListItemType::Bullet : ListItemType::Plain,
                     std::move(conflict)});
    steps.push_back(
        Plain(wording.lookAtThat,
              {Plain("These are the building blocks of your story. Now create three more beats.",
                     {Numbered("In the body of the first, tell the beginning of your story in one sentence."),
                      Numbered("Title the beat \"Act 1.\""),
                      Numbered("In the body of the second, tell the middle of your story in one sentence."),
                      Numbered("Title the beat \"Act 2.\""),
                      Numbered("In the body of the third, tell how your story ends in one sentence."),
                      Numbered("Title the beat \"Act 3.\"")})}));
    steps.push_back(Plain("Great, you're almost there! ",
                          {Bullet(wording.anotherBeat),
                           Bullet("In its body, describe what your main character does that carries them from the "
                                  "beginning of the story into its middle."),
                           Bullet(wording.endOfAct1Hint), Bullet("Title this beat \"End of Act 1.\"")}));
    steps.push_back(Plain("Great, you're so close! ",
                          {Bullet("Create one more beat. "),
                           Bullet("In its body, describe what your main character does that carries them from the "
                                  "middle of the story into its end."),
                           Bullet("Often it is your character's last try at the central conflict, but anything that "
                                  "serves the story will do."),
                           Bullet("Title this beat \"End of Act 2.\"")}));
    steps.push_back(Plain("Great job! ", {Plain("You now have the structure of your story.")}));
    return steps;
}

/// The five main-character items of the pilot's and the stage play's conflict.
Nodes SeriesConflictParts(const char* goal) {
    return {
        Numbered(goal),
        Numbered("The main obstacle preventing them from achieving this."),
        Numbered("What action they must take to confront the obstacle."),
        Numbered("The worst thing that will happen if they fail."),
        Numbered("How your main character is changed by the conflict, or stays the same."),
    };
}

/// Steps 2 to 4 of the pilot's and the stage play's Beat Board.
void AddCharactersAndConflict(PWTutorialSteps& steps, const char* goal) {
    steps.push_back(Plain("Excellent start!", {Bullet("Create a new beat, give it your main character's name as "
                                                      "its title, and describe them briefly in the body.")}));
    steps.push_back(Plain("Create a new beat.",
                          {Bullet("Give it the name of your second most important character (an ally, an enemy or "
                                  "a love interest) and describe them in the body.")}));
    steps.push_back(
        Plain("Now make a \"Central Conflict\" beat.", {Bullet("In the body, describe:", SeriesConflictParts(goal))}));
}

constexpr char kOpeningHint[] = "Set the scene: bring in your protagonist and their world, show how things stand, "
                                "hint at the conflict ahead and sow the seeds of the journey.";

PWTutorialSteps SeriesBeatBoard() {
    PWTutorialSteps steps;
    steps.push_back(
        Plain("Create a beat.", {Bullet("Double-click anywhere on the Beat Board."),
                                 Bullet("In the beat body, sum up your pilot, the first episode of your series, in one "
                                        "sentence."),
                                 Bullet("Title the beat with your pilot's title.")}));
    AddCharactersAndConflict(steps, "Your main character's goal in the pilot.");
    steps.push_back(Plain(
        "Great, you have the key building blocks! ",
        {Plain(
            "Now make two more beats:",
            {Numbered("Describe the opening in the body of the 1st beat. Title it \"Act 1.\"", {Bullet(kOpeningHint)}),
             Numbered("In the 2nd beat, describe a challenge that your main character meets once the central "
                      "conflict has them, and title it \"Act 2\".",
                      {Bullet("Here the journey truly begins. What sets your protagonist on their way: a clue, "
                              "a new face, a sudden insight? Deepen the mystery and raise the stakes.")})})}));
    steps.push_back(Plain(
        "Keep using those building blocks! ",
        {Plain("Make three more beats:",
               {Numbered("Describe how the conflict escalates in Act 3. Title it \"Act 3.\"",
                         {Bullet("Tighten the screws: as your protagonist chases the goal, raise the conflict and "
                                 "the stakes and put obstacles in the way, until the act ends in frustration or a "
                                 "crushing failure.")}),
                Numbered("Describe an emotional setback in Act 4. Title it \"Act 4.\"",
                         {Bullet("After the blow at the end of Act 3 your protagonist must dig deep. How are they "
                                 "changed? Do they find the strength, the resolve or a new way of seeing things "
                                 "to fight on when all looks darkest?")}),
                Numbered("Describe the climax and partial resolution in Act 5. Title it \"Act 5.\"",
                         {Bullet("The climax: your protagonist meets the greatest challenge and the strongest "
                                 "enemy. Resolve it, bringing the main storylines towards their endings while "
                                 "leaving threads open for the episodes to come.")})})}));
    steps.push_back(Plain("Keep going! ", {Bullet("Make a beat that describes the incident that carries your "
                                                  "character from Act 1 into Act 2, and title it \"End of Act 1.\"")}));
    steps.push_back(Plain("Just a little more! ",
                          {Bullet("Now make a beat for the incident that carries your character from Act 2 into "
                                  "Act 3, and title it \"End of Act 2.\"")}));
    steps.push_back(Plain("Almost done! ", {Bullet("Make a beat for the incident that carries your character from "
                                                   "Act 3 into Act 4, and title it \"End of Act 3.\"")}));
    steps.push_back(Plain("Finally! ", {Bullet("Make a beat for the key event that moves the story from Act 4 to "
                                               "Act 5, and title it \"End of Act 4.\"")}));
    steps.push_back(
        Plain("Great work outlining your pilot episode! ", {Plain("You have the essential story structure.")}));
    return steps;
}

PWTutorialSteps StageBeatBoard() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Create a beat.", {Bullet("Double-click anywhere on the Beat Board."),
                                             Bullet("Sum up the premise of your story in one sentence in the beat "
                                                    "body."),
                                             Bullet("Title the beat with your story's title.")}));
    AddCharactersAndConflict(steps, "Your main character's goal in the story.");
    steps.push_back(
        Plain("Great, you have the key building blocks! ",
              {Bullet("Now make 2 more beats:",
                      {Numbered("Describe your opening scene in the body of the 1st beat and title it \"Act 1.\"",
                                {Bullet(kOpeningHint)}),
                       Numbered("Describe the climax and resolution in Act 2. Title it \"Act 2.\"",
                                {Bullet("Build to the climax and go big: your protagonist meets the greatest challenge "
                                        "and the strongest enemy. How does it all resolve?")})})}));
    steps.push_back(Plain("Keep going! ", {Bullet("Make a beat that describes the incident that carries your "
                                                  "character from Act 1 into Act 2. "),
                                           Bullet("Title it \"End of Act 1.\"")}));
    steps.push_back(Plain("Great work! ", {Plain("You now have the essential beats of a story in two acts.")}));
    return steps;
}

pw::tutorials::Registry BuildRegistry() {
    pw::tutorials::Registry registry;
    BeatBoardWording screenplay;
    screenplay.greatJob = "Great job!";
    screenplay.lookAtThat = "Look at that!";
    screenplay.anotherBeat = "Create another beat.";
    screenplay.conflictHeadlineIsBullet = true;
    BeatBoardWording graphicNovel;
    graphicNovel.lookAtThat = "Great job! ";
    graphicNovel.oneItemForTheSecondCharacter = true;
    graphicNovel.endOfAct1Hint = "Often it is your character's first try at the central conflict, but anything that "
                                 "serves the story will do. ";
    BeatBoardWording podcast;
    podcast.conflictNote = true;

    registry[0][0] = BeatBoard(screenplay);
    registry[1][0] = SeriesBeatBoard();
    registry[2][0] = StageBeatBoard();
    registry[3][0] = BeatBoard({});
    registry[4][0] = BeatBoard(graphicNovel);
    registry[5][0] = BeatBoard(podcast);
    return registry;
}

} // namespace

const pw::tutorials::Registry& pw::tutorials::GetRegistry() {
    static const Registry registry = BuildRegistry();
    return registry;
}
