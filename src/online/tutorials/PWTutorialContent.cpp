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

// ---- The Outline Editor

constexpr char kToTheOutline[] = "Now take this structure to the Outline Editor, where you see your whole story "
                                 "from above.";
constexpr char kHowLong[] = "Next, decide how long your story should be.";
constexpr char kSetLength[] = "Choose Document > Change Target Script Length, enter the length in the window that "
                              "opens and press OK.";
constexpr char kLater[] = "You can always change it later.";
constexpr char kDefaultLength[] = "The beat's length will default to half a page.";
constexpr char kResize[] = "Resize as needed.";
constexpr char kOnlyWanted[] = "A beat goes into the Outline Editor only if you want it in the story.";
constexpr char kKeepIdeas[] = "Ideas that do not fit the story's flow yet may stay on the board.";
constexpr char kAddLane[] = "For more levels of structure, point at the lane names, click the ellipsis and choose "
                            "\"Add Lane.\"";
constexpr char kRinse[] = "Rinse and repeat or move to the next phase (it's a BIG one).";

std::string DragActOne(const char* tail) {
    return std::string("Drag the beat titled \"Act 1\" to the page 1 mark in the Outline 1 lane, the top level of "
                       "your structure") +
           tail;
}
std::string AddActAfter(int act) {
    return "Add \"Act " + std::to_string(act) + "\" to the Outline 1 lane after \"Act " + std::to_string(act - 1) +
           "\" ends.";
}
std::string EndOfActWithAct(int act) {
    return "Add \"End of Act " + std::to_string(act) + "\" to the Outline 2 lane so that it ends when \"Act " +
           std::to_string(act) + "\" does.";
}
constexpr char kConflictBelowActTwo[] = "Add \"Central Conflict\" to the Outline 2 lane, below the start of "
                                        "\"Act 2.\"";
constexpr char kConflictSpan[] = "You can resize this beat to run the whole of \"Act 2,\" or make as many beats as "
                                 "you like that dramatise the central conflict and add them to Act 2.";

/// The screenplay's "Let it flow" step, with who experiences the story.
PWTutorialNode LetItFlow(const char* headline, const char* place, const char* moments) {
    return Plain(headline,
                 {Bullet("Make and add any further beats you want in Act 1, Act 2 or Act 3.",
                         {Bullet(place), Bullet(moments),
                          Bullet("Create any beats that come to mind.", {Bullet(kOnlyWanted), Bullet(kKeepIdeas)}),
                          Bullet(kAddLane)})});
}

PWTutorialSteps ScreenplayOutline(bool podcast) {
    PWTutorialSteps steps;
    if (podcast)
        steps.push_back(Plain(
            "Structure, structure, structure.",
            {Plain(std::string(kToTheOutline) + "\n" + kHowLong,
                   {Bullet("A formatted podcast page comes to about one minute of audio, though less strictly than "
                           "in other dramatic media."),
                    Bullet("Most standalone podcast episodes are between 20-60 minutes."),
                    Bullet(kSetLength, {Bullet(kLater)})})}));
    else
        steps.push_back(Plain("Structure, structure, structure.",
                              {Plain(std::string(kToTheOutline) + " "),
                               Plain(kHowLong, {Bullet("A formatted screenplay page comes to about one minute of "
                                                       "screen time."),
                                                Bullet("Most feature screenplays are between 80-120 pages."),
                                                Bullet(kSetLength, {Bullet(kLater)})})}));
    steps.push_back(
        Plain("Outline, outline, outline.",
              {Bullet(DragActOne(", at the 1-minute mark where the story begins."),
                      {Bullet(kDefaultLength),
                       Bullet("Resize the beat to however long you want it to be.",
                              {Bullet(podcast ? "The first act often takes a quarter of a story's running time."
                                              : "The first act often takes a quarter of a story's running time: in a "
                                                "120-page feature, Act 1 is pages 1-30.")})})}));
    const std::string actTwo = "Now add the \"Act 2\" beat to the Outline 1 lane, to follow the end of \"Act 1.\" ";
    const std::string actThree = "Add the \"Act 3\" beat to the Outline 1 lane, to follow the end of \"Act 2.\"";
    if (podcast) {
        steps.push_back(Plain("Great, your outline's already on its way! ",
                              {Bullet(actTwo, {Bullet("The second act often takes half of a story's running "
                                                      "time.")})}));
        steps.push_back(Plain("You know what's next, right? ",
                              {Bullet(actThree, {Bullet("The third act often takes a quarter of a story's running "
                                                        "time.")})}));
    } else {
        steps.push_back(Plain("Great, your outline's already on its way! ",
                              {Bullet(actTwo), Bullet("The second act often takes half of a story's running time: "
                                                      "in a 120-page feature, Act 2 is pages 30-90.")}));
        steps.push_back(Plain("You know what's next, right?",
                              {Bullet(actThree + " "), Bullet("The third act often takes a quarter of a story's "
                                                              "running time: in a 120-page feature, Act 3 is pages "
                                                              "90-120.")}));
    }
    steps.push_back(Plain("Great job! ", {Plain("Your structure is set at the highest level. You can zoom the view "
                                                "in or out at any time.")}));
    steps.push_back(Plain("Now, let's add some more of these building blocks. ",
                          {Bullet(EndOfActWithAct(1)), Bullet(EndOfActWithAct(2))}));
    steps.push_back(
        Plain("Great, your structure has its key building blocks in place. ",
              {Bullet(podcast ? kConflictBelowActTwo
                              : "Now add the \"Central Conflict\" beat to the Outline 2 lane so that it begins when "
                                "\"Act 2\" does."),
               Bullet(podcast ? kConflictSpan
                              : "You can resize this beat to run the whole of Act 2, or make as many beats as you like "
                                "that dramatise the central conflict and add them to Act 2.")}));
    steps.push_back(podcast ? LetItFlow("Let it flow! ",
                                        "Place them where you want them, imagining yourself as the listener.",
                                        "Which moments do you want to feel? Which beginning and which ending do you "
                                        "want to hear?")
                            : LetItFlow("Let it flow!",
                                        "Place them where you want to see them, imagining yourself "
                                        "as the viewer.",
                                        "Which moments do you want to feel? Which beginning and which ending do you "
                                        "want to see?"));
    steps.push_back(podcast ? Plain("Kudos!", {Plain("Most don't make it this far. "), Bullet(kRinse)})
                            : Plain("Kudos! ", {Plain("Most screenplays don't make it this far."), Bullet(kRinse)}));
    return steps;
}

PWTutorialSteps ManuscriptOutline(bool graphicNovel) {
    PWTutorialSteps steps;
    if (graphicNovel)
        steps.push_back(
            Plain("Structure, structure, structure.",
                  {Plain(std::string(kToTheOutline) + " "),
                   Bullet(kHowLong,
                          {Bullet("Graphic novels generally range from 22-120 pages total (but can be longer)."),
                           Bullet("They can be built of acts that hold several scenes across pages and panels."),
                           Bullet("Choose Document > Change Target Script Length and set the length you plan.")})}));
    else
        steps.push_back(Plain(
            "Structure, structure, structure.",
            {Plain(std::string(kToTheOutline) + "\n" + kHowLong,
                   {Bullet("Manuscripts usually run from 70,000 to 100,000 words, though they can be much longer or "
                           "shorter."),
                    Bullet("They can be built of acts that hold several chapters.",
                           {Bullet("The chapters can contain scenes.")}),
                    Bullet("Choose Document > Change Target Script Length and set it from your story's length.",
                           {Bullet(kLater)})})}));
    steps.push_back(Plain(
        "Outline, outline, outline.",
        {Bullet(DragActOne("."), {Bullet(graphicNovel ? "The beat's length defaults to half a page." : kDefaultLength),
                                  Bullet(kResize), Bullet("Act 1 often covers 25% of the total length.")})}));
    steps.push_back(Plain("Great, your outline's on its way!",
                          {Bullet(AddActAfter(2), {Bullet("Act 2 often covers 50% of the total length.")})}));
    if (graphicNovel)
        steps.push_back(Plain("You know what's next, right?",
                              {Bullet(AddActAfter(3), {Bullet("Act 3 often covers 25% of the total length.")})}));
    else
        steps.push_back(Plain("You know what's next, right?",
                              {Bullet(AddActAfter(3)), Bullet("Act 3 often covers 25% of the total length.")}));
    steps.push_back(Plain("Now, let's add some more building blocks.",
                          {Bullet("Add \"End of Act 1\" to the Outline 2 lane, ending when \"Act 1\" does."),
                           Bullet("Add \"End of Act 2\" to the Outline 2 lane, ending when \"Act 2\" does.")}));
    steps.push_back(Plain(
        "Great, your structure has its key pieces.",
        {Bullet(kConflictBelowActTwo,
                {Bullet(graphicNovel ? "You can resize this beat to run the whole of Act 2, or make as many beats "
                                       "as you like that dramatise the central conflict and add them to Act 2."
                                     : kConflictSpan)})}));
    steps.push_back(
        Plain("Let it flow!", {Bullet("Add any beats you want for Acts 1-3.",
                                      {Bullet("Place them where you want to envision key story moments."),
                                       Bullet("Imagine yourself as the reader: which events and scenes do you want to "
                                              "live through? Which opening hook, which satisfying ending?")})}));
    steps.push_back(
        Plain("Create any beats that come to mind.", {Bullet(kOnlyWanted), Bullet(kKeepIdeas), Bullet(kAddLane)}));
    steps.push_back(Plain("Kudos!", {Plain(graphicNovel ? "Most graphic novels don't make it this far."
                                                        : "Most books don't make it this far. "),
                                     Bullet(kRinse)}));
    return steps;
}

constexpr char kAudience[] = "Imagine yourself in the audience: which moments do you want to feel? Which beginning "
                             "and which ending do you want to see?";

PWTutorialSteps SeriesOutline() {
    PWTutorialSteps steps;
    steps.push_back(
        Plain("Structure, structure, structure.",
              {Bullet(kToTheOutline,
                      {Bullet(kHowLong, {Bullet("A formatted script page comes to about one minute of screen time."),
                                         Bullet("Most series pilots are between 22-56 pages."),
                                         Bullet(kSetLength, {Bullet(kLater)})})})}));
    steps.push_back(
        Plain("Outline, outline, outline.",
              {Bullet(DragActOne(", at the 1-minute mark where the story begins. "),
                      {Bullet(kDefaultLength),
                       Bullet(kResize, {Bullet("Act lengths in a series vary, often between 5-20 pages, so fit them to "
                                               "what your story needs.")})})}));
    steps.push_back(Plain("Great, your outline's already on its way!", {Bullet(AddActAfter(2))}));
    steps.push_back(Plain("You know what's next, right?", {Bullet(AddActAfter(3))}));
    steps.push_back(Plain("Now, let's add some more of these building blocks.",
                          {Bullet(AddActAfter(4)), Bullet(AddActAfter(5)), Bullet(EndOfActWithAct(1)),
                           Bullet(EndOfActWithAct(2)), Bullet(EndOfActWithAct(3)), Bullet(EndOfActWithAct(4))}));
    steps.push_back(Plain("Great, your structure has its key building blocks in place.",
                          {Bullet(std::string(kConflictBelowActTwo) + " "),
                           Bullet("Resize the beat to span \"Act 2\" or break it into multiple beats.")}));
    steps.push_back(LetItFlow("Let it flow!",
                              "Place them where you want to see them, imagining yourself as the "
                              "viewer.",
                              kAudience));
    steps.push_back(Plain("Kudos!", {Plain("Most pilots don't make this far. "), Bullet(kRinse)}));
    return steps;
}

PWTutorialSteps StageOutline() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Structure, structure, structure.",
                          {Plain(kToTheOutline),
                           Bullet(kHowLong, {Bullet("A formatted script page comes to about 1 minute of stage time."),
                                             Bullet("Most full-length plays are between 90-120 pages total."),
                                             Bullet("Shorter one-act plays are usually less than 45 pages total."),
                                             Bullet("Exceptions can vary."),
                                             Bullet("Choose Document > Change Target Script Length, set the length "
                                                    "and press OK.",
                                                    {Bullet(kLater)})})}));
    steps.push_back(Plain(
        "Outline, outline, outline.",
        {Bullet(DragActOne("."), {Bullet(kDefaultLength), Bullet(kResize, {Bullet("Act 1 is often 45-60 pages.")})})}));
    steps.push_back(Plain("Great, your outline's already on its way!",
                          {Bullet(AddActAfter(2) + " ", {Bullet("Act 2 often covers 45-60 pages.")})}));
    steps.push_back(Plain("Now, let's add some more building blocks.",
                          {Bullet("Add \"End of Act 1\" to the Outline 2 lane, ending when \"Act 1\" does.")}));
    steps.push_back(Plain("Great, your structure has its key pieces.",
                          {Bullet(std::string(kConflictBelowActTwo) + " ", {Bullet(kConflictSpan)})}));
    steps.push_back(
        Plain("Let it flow!",
              {Bullet("Add any beats you want for Acts 1-2.",
                      {Bullet("Place them where you want to see them"), Bullet(kAudience),
                       Bullet("Create any beats that come to mind.", {Bullet(kOnlyWanted), Bullet(kKeepIdeas)}),
                       Bullet(kAddLane)})}));
    steps.push_back(Plain("Kudos!", {Plain("Most plays don't make it this far. "), Bullet(kRinse)}));
    return steps;
}

// ---- Writing on the script page

PWTutorialNode Sample(const std::string& text, Nodes children = {}) {
    return {text, ListItemType::Sample, std::move(children)};
}
PWTutorialNode SampleHead(const std::string& text) {
    return {text, ListItemType::SampleHead};
}

constexpr char kSendInstruction[] = "In the Outline Editor's left panel, press the \"Send Outline to Script\" button.";

/// The step after the outline was sent, introduced in each tutorial's own words.
PWTutorialNode OutlineSent(const char* introduction,
                           const char* bodies = "The beats' bodies appear as Summary "
                                                "paragraphs.",
                           const char* indents = "The structure is indicated by their indents.") {
    return Plain("Great job! ",
                 {Plain(introduction,
                        {Bullet("What your outline beats hold now stands in the script as Outline paragraphs."),
                         Bullet("The titles of Outline 1 and Outline 2 beats became Outline 1 and Outline 2 "
                                "paragraphs."),
                         Bullet(bodies), Bullet("Outline 2 paragraphs are nested under their Outline 1 parents."),
                         Bullet(indents), Bullet("Any other lanes you added will follow the same pattern."),
                         Bullet("You can hide or show the Outline paragraphs at any time with \"Hide/Show Outline in "
                                "Script\" on the View menu."),
                         Bullet("Take a moment to celebrate your accomplishment.")})});
}

/// Enter moves on; on an empty line it offers the elements.
void AddKeyboardSteps(PWTutorialSteps& steps) {
    steps.push_back(Plain("On the keyboard, ", {Bullet("Press Enter to move the cursor down to the next line. Now "
                                                       "it's time to write some lines.")}));
    steps.push_back(Plain("Here we go! ",
                          {Bullet("Press Enter/Return again to bring up the Typewise Elements menu.",
                                  {Bullet("Each element is a paragraph style that formats what you write."),
                                   Bullet("This is your stylistic palette."),
                                   Bullet("Whenever the cursor blinks on an empty line, Enter brings up the Elements "
                                          "menu.")})}));
}

PWTutorialNode TakeABow(const char* comingToLife, const char* addMore) {
    return Plain(
        "Take a bow. Seriously. ",
        {Plain(comingToLife, {Bullet(addMore), Bullet("You can open this tutorial again at any time from Help > "
                                                      "Tutorials.")}),
         Plain(" "), Plain("Happy writing!")});
}

PWTutorialSteps ScreenplayWriting() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Ready to send your outline to your script?", {Bullet(kSendInstruction)}));
    steps.push_back(OutlineSent("No blank page and blinking cursor for you: you already have a draft to build on."));
    steps.push_back(
        Plain("Now, click into your script and go to View > Show Structure Lines to easily see your structure on "
              "the page.",
              {Bullet("You can hide or show your Structure Lines at any time."),
               Bullet("The structure lines follow your script as it grows. Speaking of writing...")}));
    steps.push_back(Plain("Time to write scenes! ",
                          {Plain("Here's how to get a quick start:",
                                 {Bullet("Begin writing your scenes beneath the Outline paragraphs."),
                                  Bullet("Click in the margin at the end of the paragraph whose scene you want to "
                                         "write.",
                                         {Bullet("Write whichever scene you like first: the opening one, a later one, "
                                                 "even the last.")})})}));
    AddKeyboardSteps(steps);
    steps.push_back(
        Plain("What you need to know about screenplay format:",
              {Bullet("A screenplay is made of scenes, and every scene begins with a Scene Heading."),
               Bullet("A Scene Heading contains three elements:",
                      {Bullet("Whether the scene is inside (INT., for INTERIOR) or outside (EXT., for EXTERIOR);"),
                       Bullet("Where it is (a house, the beach, a cafe);"),
                       Bullet("When it is (DAY, NIGHT, MORNING, AFTERNOON, EVENING, ETC.).")}),
               Bullet("Here's an example of a Scene Heading:"),
               Sample("INT. HOME LIBRARY - DAY",
                      {Bullet("This Scene Heading tells us that the scene is:",
                              {Bullet("Taking place inside."), Bullet("That we are in a home library."),
                               Bullet("The scene takes place during the day.")})})}));
    steps.push_back(Plain("Add a Scene Heading.", {Bullet("Most screenplays begin with a Scene Heading, so choose "
                                                          "that element from the menu.")}));
    steps.push_back(Plain(
        "Great, your paragraph is now set to the style of a Scene Heading! ",
        {Plain("Now, type the letter 'I.'",
               {Bullet("The Typewise menu will appear and offer INT. or I/E."),
                Bullet("INT. (Interior) is selected: press Tab to take it."),
                Bullet("Type a location, such as Home Office, and press Tab again."),
                Bullet("The Time of Day Typewise menu opens so that you can choose when the scene takes place."),
                Bullet("Choose a time with the arrow keys, its first letter or the mouse, and press Tab again.")})}));
    steps.push_back(Plain("Congrats! ", {Plain("You've just written your first Scene Heading - here's to many more!",
                                               {Bullet("Penwick capitalises your Scene Heading and formats it to "
                                                       "the industry's standard by itself.")})}));
    steps.push_back(
        Plain("Let's add some Action and Dialogue!",
              {Bullet("A scene in a screenplay is composed of Action and Dialogue. ",
                      {Bullet("Action tells you what's happening in the scene."),
                       Bullet("Dialogue indicates what each character is saying.")}),
               Bullet("After the Scene Heading, a few lines of Action put the reader in the scene.",
                      {Bullet("The Element list on the ribbon's Home tab shows that this paragraph is Action.")})}));
    steps.push_back(Plain("Have at it!",
                          {Plain("Write what happens in the scene and what we see.",
                                 {Bullet("For example:"), SampleHead("INT. HOME LIBRARY - DAY"),
                                  Sample("Meet ZUDOZA, 12, precocious eyes, unruly hair. She gazes out a window."),
                                  Sample("(Note that the character\u2019s name is CAPPED when first introduced)")})}));
    steps.push_back(Plain("Go for it!", {Bullet("Add one or more paragraphs. "),
                                         Bullet("A paragraph may be a few words or up to four lines, now and then "
                                                "longer, but keep it short.")}));
    steps.push_back(Plain("Great job! ",
                          {Plain("Your scene's already begun. Let's move on to character and dialogue.",
                                 {Bullet("Above a block of dialogue is the name of the character speaking.",
                                         {Bullet("This is called a CHARACTER CUE.")}),
                                  Bullet("Dialogue is indented close to the center of the page.",
                                         {Bullet("Penwick sets the proper indents for you.")}),
                                  Bullet("Example:"), Sample("INT. HOME LIBRARY - DAY"),
                                  Sample("Meet ZUDOZA, 12, precocious eyes, unruly hair. She gazes out a window."),
                                  SampleHead("ZUDOZA"), Sample("And what is the key for? What door will it open?")})}));
    steps.push_back(Plain("Press Enter/Return at the end of your last Action line, then Tab to move to Character.",
                          {Bullet("The Element list on the ribbon's Home tab shows a Character paragraph."),
                           Bullet("Type the name of the character who speaks, then press Enter/Return.")}));
    steps.push_back(Plain(
        "Dialogue (finally)!",
        {Bullet("The Element list on the ribbon's Home tab shows a Dialogue paragraph."),
         Bullet("Write a line of dialogue for your character."),
         Bullet("Press Enter/Return when you want to move to the next element.",
                {Bullet("From here on Tab and Enter are all you need: Penwick puts in the element that should come "
                        "next whenever you press them.")})}));
    steps.push_back(TakeABow("Your script's coming to life.",
                             "Add more action, characters, dialogue, and scenes until it's complete."));
    return steps;
}

constexpr char kNoBlankPage[] = "No blank page and blinking cursor for you: you already have a draft to build on.";
constexpr char kMeetZudoza[] = "Meet ZUDOZA, 12, precocious eyes, unruly hair. She gazes out a window.";
constexpr char kKeyLine[] = "And what is the key for? What door will it open?";
constexpr char kLibrary[] = "INT. HOME LIBRARY - DAY";
constexpr char kOfficeLibrary[] = "An office library on a warm Sunday morning. Birds chirp.";
constexpr char kZudozaOnStage[] = "ZUDOZA, 12, precocious eyes, unruly hair, gazes out a window on stage left.";
constexpr char kCheckAction[] = "The Element list on the ribbon's Home tab shows that you are in an Action paragraph.";
constexpr char kCheckCharacter[] =
    "The Element list on the ribbon's Home tab shows that you are in a Character paragraph.";
constexpr char kCheckDialogue[] =
    "The Element list on the ribbon's Home tab shows that you are in a Dialogue paragraph.";
constexpr char kNameTheSpeaker[] = "Type the name of the character who speaks, then press Enter/Return.";
constexpr char kNextElements[] = "From here on Tab and Enter are all you need: Penwick puts in the element that "
                                 "should come next whenever you press them.";

PWTutorialNode SeeStructureLines() {
    return Plain(
        "See Structure Lines.",
        {Bullet("Click into your script and go to View > Show Structure Lines to see your structure on the page.",
                {Bullet("You can hide or show your Structure Lines at any time."),
                 Bullet("The structure lines follow your script as it grows. Speaking of writing...")})});
}

PWTutorialSteps SeriesWriting() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Ready to send your outline to your script?", {Bullet(kSendInstruction)}));
    steps.push_back(OutlineSent(kNoBlankPage));
    steps.push_back(SeeStructureLines());
    steps.push_back(Plain(
        "Time to write scenes! ",
        {Plain("Here's how to get a quick start:",
               {Bullet("Begin writing your scenes beneath the Outline paragraphs."),
                Bullet("Click in the margin at the end of the Outline paragraph whose scene you want to write.",
                       {Bullet("You may begin with the opening scene, which a series often calls the teaser since "
                               "it hooks the audience, or skip ahead, even to the final scene.")})})}));
    AddKeyboardSteps(steps);
    steps.push_back(Plain("What you need to know about format in a nutshell:",
                          {Bullet("A pilot script is made of scenes within acts.",
                                  {Bullet("Every act begins with a New Act paragraph, such as Act One."),
                                   Bullet("Every act ends with an End of Act paragraph, such as End of Act One."),
                                   Bullet("You can always add Act paragraphs later."),
                                   Bullet("Every scene starts with a Scene Heading.")})}));
    steps.push_back(
        Plain("More about Scene Headings.",
              {Plain("A Scene Heading contains three elements:",
                     {Bullet("Whether the scene is inside or outside (INT., for INTERIOR; EXT., for EXTERIOR)."),
                      Bullet("Where the scene is (a house, the beach, a cafe and so on)."),
                      Bullet("When it is (DAY, NIGHT, MORNING, AFTERNOON, EVENING, ETC.).")}),
               Bullet("Here's an example of a Scene Heading:"),
               Sample(kLibrary, {Bullet("This Scene Heading tells us that the scene is:",
                                        {Bullet("Taking place inside."), Bullet("That we are in a home library."),
                                         Bullet("The scene takes place during the day.")})})}));
    steps.push_back(Plain("Add a Scene Heading.", {Bullet("Select Scene Heading one from the menu.")}));
    steps.push_back(Plain(
        "Great, your paragraph is now set to the style of a Scene Heading! ",
        {Bullet("Now, type the letter 'I.'",
                {Bullet("The Typewise menu will appear and offer INT. or I/E."),
                 Bullet("INT., short for Interior, is selected: press Tab to take it."),
                 Bullet("Type a location, such as Home Office, and press Tab again."),
                 Bullet("The Time of Day Typewise menu appears so that you can choose when the scene takes place."),
                 Bullet("Choose a time with the arrow keys, its first letter or the mouse, then press Tab again.")})}));
    steps.push_back(Plain("Congrats! ", {Plain("You've just written your first Scene Heading - here's to many more!",
                                               {Bullet("Penwick capitalises your Scene Heading and formats it to "
                                                       "the industry's standard by itself.")})}));
    steps.push_back(Plain("Let's add some Action and Dialogue!",
                          {Bullet("A scene in a script is composed of Action and Dialogue. ",
                                  {Bullet("Action tells you what's happening in the scene."),
                                   Bullet("Dialogue indicates what each character is saying.")}),
                           Bullet("After the Scene Heading, begin with a few lines of Action that put the reader in "
                                  "the scene.",
                                  {Bullet(kCheckAction)})}));
    steps.push_back(Plain("Have at it!",
                          {Plain("Write what happens in the scene and what we see.",
                                 {Bullet("For example:"), SampleHead(kLibrary), Sample(kMeetZudoza),
                                  Sample("(Note that the character\u2019s name is CAPPED when first introduced)")})}));
    steps.push_back(Plain("Go for it!", {Bullet("Add one or more paragraphs. "),
                                         Bullet("A paragraph may be a few words or up to four lines, now and then "
                                                "longer, but aim to be brief.")}));
    steps.push_back(Plain(
        "Great job! ",
        {Bullet("Your scene's already begun. Let's move on to dialogue.",
                {Bullet("Above a block of dialogue stands the name of the character who speaks.",
                        {Bullet("This is called a CHARACTER CUE.")}),
                 Bullet("Dialogue is indented close to the center of the page.",
                        {Bullet("Penwick sets the proper indents for you.")}),
                 Bullet("Example:"), Sample(kLibrary), Sample(kMeetZudoza), SampleHead("ZUDOZA"), Sample(kKeyLine)})}));
    steps.push_back(
        Plain("Tab from Action to Character.",
              {Bullet("Press Enter/Return at the end of your last Action line, then Tab to move to Character.",
                      {Bullet(kCheckCharacter), Bullet(kNameTheSpeaker)})}));
    steps.push_back(
        Plain("Dialogue (finally)!",
              {Bullet(kCheckDialogue), Bullet("Write a line of dialogue for your character."),
               Bullet("Press Enter/Return when you want to move to the next element.", {Bullet(kNextElements)})}));
    steps.push_back(TakeABow("Your pilot's coming to life.",
                             "Add more action, characters, dialogue and scenes until your script is complete."));
    return steps;
}

PWTutorialSteps StageWriting() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Ready to send your outline to your script?",
                          {Bullet("Click into the page panel before the first word of the sample.",
                                  {Bullet("Keep the sample to look at while you write, or select all of it (Ctrl+A) "
                                          "and press Delete.")}),
                           Bullet(kSendInstruction)}));
    steps.push_back(OutlineSent("You already have a draft to build from.",
                                "The beats bodies appear as Summary paragraphs.",
                                "Their indents indicate the structure."));
    steps.push_back(SeeStructureLines());
    steps.push_back(Plain(
        "Time to write scenes! ",
        {Bullet("Here's a quick start:", {Bullet("Write scenes under Outline paragraphs."),
                                          Bullet("Click the margin at the end of a paragraph to write a scene for it.",
                                                 {Bullet("You can start with any scene.")})})}));
    AddKeyboardSteps(steps);
    steps.push_back(
        Plain("What you need to know about play format:",
              {Bullet("A play comprises different scenes within acts."),
               Bullet("Every act begins with a New Act paragraph (e.g. Act One)."),
               Bullet("Every act ends with an End of Act paragraph (e.g. End of Act One)."),
               Bullet("You can add Act paragraphs anytime."),
               Bullet("Every scene starts with a Scene Heading.",
                      {Bullet("A Scene Heading indicates:",
                              {Bullet("The scene number."), Bullet("The location where the scene takes place."),
                               Bullet("Here's an example of a Scene Heading:"), Sample("SCENE 2")})}),
               Bullet("Select Scene Heading from the menu.")}));
    steps.push_back(Plain("Great!", {Plain("Your paragraph is now set in the style of a Scene Heading."),
                                     Bullet("Type the word \"SCENE\", then the scene's number, then press "
                                            "Enter/Return.")}));
    steps.push_back(Plain("Congrats! ", {Plain("You've just written your first Scene Heading - here's to many more!",
                                               {Bullet("Penwick capitalises your Scene Heading and formats it to "
                                                       "the industry's standard by itself.")})}));
    steps.push_back(
        Plain("Set the stage.",
              {Bullet("After the Scene Heading, a Notations paragraph can set the tone."),
               Bullet("Notations open a scene and give what the reader needs to know about it."),
               Bullet("The Element list on the ribbon's Home tab shows that you are in a Notations paragraph.",
                      {Bullet("Here's an example:"), SampleHead("SCENE 1"), Sample(kOfficeLibrary)})}));
    steps.push_back(Plain("Go for it!", {Bullet("Add one or more Notations paragraphs. "),
                                         Bullet("A paragraph may be a few words or up to four lines, now and then "
                                                "longer, but aim to be brief.")}));
    steps.push_back(Plain(
        "Great job! ",
        {Plain("Your scene's already begun. Let's move on to action.",
               {Bullet("Press Enter/Return at the end of your last Notations line to move to Action.",
                       {Bullet("Stage action not reliant on dialogue uses the Action element."), Bullet(kCheckAction),
                        Bullet("Here's an example:"), Sample("SCENE 1"), Sample(kOfficeLibrary), Sample(kZudozaOnStage),
                        Sample("(Note that the character\u2019s name is CAPPED when first introduced.)")})})}));
    steps.push_back(Plain("Great, let's move to character and dialogue!",
                          {Bullet("Above the block of dialogue stands the name of the character who speaks.",
                                  {Bullet("This is called a CHARACTER CUE."),
                                   Bullet("Dialogue is indented close to the center of the page. ",
                                          {Bullet("Penwick sets the proper indents for you.")}),
                                   Bullet("Example:"), Sample("SCENE 1"), Sample(kOfficeLibrary),
                                   Sample(kZudozaOnStage), SampleHead("ZUDOZA"), Sample(kKeyLine)}),
                           Bullet(kCheckCharacter), Bullet(kNameTheSpeaker)}));
    steps.push_back(
        Plain("Dialogue (finally)!",
              {Bullet(kCheckDialogue,
                      {Bullet("Write a line of dialogue for your character.",
                              {Bullet("Press Enter/Return when you want to move to the next element",
                                      {Bullet("From here on Tab and Enter/Return are all you need: Penwick puts in the "
                                              "element that should come next whenever you press them.")})})})}));
    steps.push_back(TakeABow("Your play's coming to life.",
                             "Add more action, characters, dialogue and scenes until your play is complete."));
    return steps;
}

constexpr char kSampleNote[] = "Keep the sample to look at while you write, or select all of it (Ctrl+A) and delete "
                               "it.";
constexpr char kDraft[] = "You already have a draft to build from.";

PWTutorialSteps ManuscriptWriting() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Ready to send your outline to your manuscript?",
                          {Bullet("Click into the page before the first word of the sample text."), Bullet(kSampleNote),
                           Bullet(kSendInstruction)}));
    steps.push_back(OutlineSent(kDraft));
    steps.push_back(
        Plain("Time to write chapters and scenes! Here's a quick start:",
              {Bullet("Write chapters and scenes under the Outline paragraphs.",
                      {Bullet("You can start writing any chapter or scene.",
                              {Bullet("Click in the margin at the end of a paragraph to write its chapter heading or "
                                      "scene.")})})}));
    steps.push_back(Plain("On the keyboard, ", {Bullet("Press Enter to move to the next line. Now it's time to "
                                                       "write.")}));
    steps.push_back(
        Plain("Here we go! ", {Bullet("Press Return again to bring up the Elements menu.",
                                      {Bullet("Each element represents a paragraph style for formatting."),
                                       Bullet("This is your stylistic palette."),
                                       Bullet("Whenever the cursor blinks on an empty line, press Enter for the "
                                              "menu.")})}));
    steps.push_back(Plain(
        "What you need to know about manuscript format:",
        {Bullet("Manuscripts are comprised of scenes within chapters."), Bullet("Manuscripts are double-spaced."),
         Bullet("Every chapter starts with a chapter heading, written in the \"Chapter\" element.",
                {Bullet("A chapter heading indicates:",
                        {Bullet("The chapter's number, as a numeral (\"1\") or in words (\"One\" or \"ONE\")."),
                         Bullet("Optionally a chapter title."),
                         Bullet("Optionally the location.", {Bullet("Here's an example:"), Sample("Chapter One")})})}),
         Bullet("Select Chapter from the menu.")}));
    steps.push_back(Plain("Great, your paragraph is now set as a Chapter Heading! ",
                          {Bullet("Type \"CHAPTER\", then the chapter's number, then press Enter/Return.")}));
    steps.push_back(Plain("Congrats! ", {Plain("You've written your first chapter heading - here's to many more!")}));
    steps.push_back(
        Plain("After the chapter heading, you can add body text in General paragraphs.",
              {Bullet("Use the General element for the manuscript body text. This includes:",
                      {Bullet("Description, for example: Zudoza wondered."),
                       Bullet("Dialogue, written within double quotation marks, for example: \"What's the key for?\""),
                       Bullet("Attributions, for example: Zudoza said.")}),
               Bullet("Confirm you're in General by checking the Elements menu."), Bullet("Here's an example:"),
               Sample("Chapter One"),
               Sample("Zudoza wondered as she stared at the evergreens through Uncle's office window.\n"
                      "\"What's the key for?\" Zudoza said.")}));
    steps.push_back(
        Plain("Go for it!",
              {Bullet("Add one or more General paragraphs of body text. A paragraph may be a few words or up to four "
                      "lines, now and then longer, but aim to be brief.",
                      {Bullet("In this template the General element indents the first line of every paragraph by "
                              "itself.")})}));
    steps.push_back(Plain(
        "Great job! ",
        {Plain("Your chapter's already begun. Let's add a scene.",
               {Bullet("Scenes within a chapter are separated by Scene Headings."),
                Bullet("Press Enter/Return at the end of your last General paragraph to add a Scene Heading: press it "
                       "again on the empty line and choose Scene Heading from the Elements menu."),
                Bullet("Confirm you're in a Scene Heading element."), Bullet("Here's a Scene Heading example:"),
                Sample("#")}),
         Plain("From here on Tab and Enter/Return are all you need: Penwick puts in the element that should come "
               "next whenever you press them.")}));
    steps.push_back(TakeABow("Your manuscript's coming to life.",
                             "Add more description, dialogue, chapters, and scenes until it's complete."));
    return steps;
}

PWTutorialSteps GraphicNovelWriting() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Ready to send your outline to your manuscript?",
                          {Bullet("Click into the page before the first word of the sample text (\"PAGE\")."),
                           Bullet(kSampleNote), Bullet(kSendInstruction)}));
    steps.push_back(OutlineSent(kDraft));
    steps.push_back(Plain(
        "Time to write pages and panels! ",
        {Bullet("Here's a quick start:",
                {Bullet("Write your pages and panels under the Outline paragraphs.",
                        {Bullet("Click in the margin at the end of a paragraph to add a new page or panel."),
                         Bullet("On the keyboard, press Enter to move to the next line. Now it's time to write.")}),
                 Bullet("You can start writing any page or panel.")})}));
    steps.push_back(
        Plain("Here we go! ", {Bullet("Press Return again to bring up the Elements menu.",
                                      {Bullet("Each element represents a paragraph style for formatting."),
                                       Bullet("This is your stylistic palette."),
                                       Bullet("Whenever the cursor blinks on a blank line, press Enter for the "
                                              "menu.")})}));
    steps.push_back(Plain(
        "What you need to know about graphic novel format:",
        {Bullet("Graphic novels are comprised of panels within pages."),
         Bullet("Page headings use the Scene Heading element."),
         Bullet("A page heading gives the page's number and how many panels the page has."),
         Bullet("Here's a page heading example:"), Sample("PAGE 1 (FIVE PANELS)"),
         Bullet("The Scene Heading element's lists hold all you need: press Enter/Return to open the Typewise list "
                "and choose Scene Heading.",
                {Bullet("Type \"P\" for PAGE, and the list of pages opens.")})}));
    steps.push_back(Plain(
        "Great, your paragraph is now set as a page heading! ",
        {Bullet("Click the page number you want or arrow/Tab to select."),
         Bullet("Type the first letter of the number of panels: \"O\" for ONE PANEL, \"T\" for TWO PANELS, and so "
                "on."),
         Bullet("Click the number of panels, or choose it with the arrow keys and Enter/Return, to take it and move "
                "down to the next paragraph.")}));
    steps.push_back(Plain("Congrats! ", {Plain("You've written your first page heading - here's to many more!")}));
    steps.push_back(Plain("After the page heading, create a panel heading.",
                          {Bullet("Use the Panel element when creating a new panel heading."),
                           Bullet("Confirm you're in Panel by checking the Elements menu."),
                           Bullet("Most graphic novel pages have 3-8 panels."),
                           Bullet("Here's a panel heading example:"), Sample("PAGE 1, Panel 1.")}));
    steps.push_back(Plain(
        "Time to describe the panel!",
        {Bullet("Simply press Enter/Return after entering the Panel name and number. "),
         Bullet("Describe the panel in ordinary upper and lower case, in the Action element.",
                {Bullet("Confirm you're in Action by checking the Elements menu."),
                 Bullet("Panels have two spaces before them to set them off.")}),
         Bullet("Say what kind of panel it is: a Double Page Splash, a Wide panel, a Tall panel, a Small panel and "
                "so on.",
                {Bullet("Give the details: the panel, the action, the characters and what they want, and stage "
                        "directions such as where the characters move."),
                 Bullet("Explain what you see here and remember to number your panels.",
                        {Bullet("A panel's description has no set length; a sentence or two is usually enough.")}),
                 Bullet("Here's an example:"),
                 Sample("Wide panel. ZUDOZA, 12, gazes out of an office window at a grove of tall evergreens, her "
                        "unruly hair framing a curious look.")})}));
    steps.push_back(Plain(
        "Great job! ",
        {Plain("Your panel's coming to life. Let's add character and dialogue.",
               {Bullet("Press Enter/Return at the end of the Action paragraph, then Tab to move to Character.",
                       {Bullet("Confirm you're in Character by checking the Elements menu."),
                        Bullet("The speaking character's name stands in capitals on a line of its own, apart from "
                               "the dialogue.",
                               {Bullet("This is called a Character Cue, or Attribution, and it is written in the "
                                       "Character element.")}),
                        Bullet("Likewise, you will use the Character element for SFX and CAPTIONS."),
                        Bullet("Every character, caption and sound effect is numbered in the order in which it "
                               "comes on the page.",
                               {Bullet("The numbering starts over with each PAGE, not panel."),
                                Bullet("Here's an example of Character:"), Sample("ZUDOZA 1:")})}),
                Bullet("Type the name of the character who speaks, then press Enter/Return.")})}));
    steps.push_back(Plain(
        "Dialogue (finally)!",
        {Bullet("Confirm you're in a Dialogue element by checking the Elements menu."),
         Bullet("Dialogue typed in sentence case, flush left and without tabs or other formatting can be copied and "
                "pasted onto the comics page.",
                {Bullet("Underline the words that are to be bold.",
                        {Bullet("An ellipsis (three periods) marks a pause, or speech that trails off.")})}),
         Bullet("Here's an example of Character and Dialogue:"),
         Sample("ZUDOZA 1:\nAnd what is the key for? What door will it open?"),
         Bullet("If the character thinks rather than speaks, it looks like this:"),
         Sample("ZUDOZA 1: (T)\nAnd what is the key for? What door will it open?",
                {Bullet("Just like regular dialog, thought balloons are indicated in this fashion. ",
                        {Bullet("Some other common notations include (THOT) or (THOUGHT). ")})}),
         Bullet("Write some dialogue: Enter/Return starts a new paragraph, and Tab changes its element where "
                "needed.")}));
    steps.push_back(Plain("Great job! ", {Plain("From here on Tab and Enter/Return are all you need: Penwick puts in "
                                                "the element that should come next whenever you press them.")}));
    steps.push_back(TakeABow("Your graphic novel's coming to life.",
                             "Add more pages, panels, characters, and dialogue until it's complete."));
    return steps;
}

PWTutorialSteps PodcastWriting() {
    PWTutorialSteps steps;
    steps.push_back(Plain("Ready to send your outline to your script?",
                          {Bullet("Click into the page before the first word of the sample podcast."),
                           Bullet(kSampleNote), Bullet(kSendInstruction)}));
    steps.push_back(OutlineSent(kDraft));
    steps.push_back(Plain("Time to write dialogue! ",
                          {Plain("Here's how to get a quick start:",
                                 {Bullet("Click in the margin at the end of the paragraph whose scene you want to "
                                         "write."),
                                  Bullet("You can start with any scene."),
                                  Bullet("Begin writing your scenes under the Outline paragraphs.")})}));
    AddKeyboardSteps(steps);
    steps.push_back(Plain("A podcast episode starts with an Episode Title.",
                          {Bullet("Here's an example:"), Sample("My Awesome Podcast, Ep. 1")}));
    steps.push_back(Plain("Podcasts use three main elements:",
                          {Bullet("Character: for dramatic characters, hosts, guests, narrators and the like."),
                           Bullet("Dialogue: For any spoken words."),
                           Bullet("Inserts: For advertisements, music, sound effects.")}));
    steps.push_back(Plain("Add the Episode Title.", {Bullet("The first line is usually the Episode Title, so choose "
                                                            "that element from the Elements menu.")}));
    steps.push_back(Plain("Great, your paragraph is now set to the style of an Episode Title!",
                          {Bullet("Type in your podcast name and episode number.")}));
    steps.push_back(
        Plain("Congrats! ",
              {Plain("You've written your first Episode Title - here's to many more!",
                     {Bullet("Press Enter/Return to go to the next line."),
                      Bullet("Press Enter/Return again to bring up the Elements menu."),
                      Bullet("The Element list on the ribbon's Home tab shows that you are in a Character paragraph."),
                      Bullet("Above a block of dialogue is the name of the character speaking.",
                             {Bullet("This is the \"Character\" element.",
                                     {Bullet("It's in ALL CAPS, underlined, and flush left.",
                                             {Bullet("Example:"), Sample("ZUDOZA")})})}),
                      Bullet("Type the name of the character who speaks, then press Enter/Return.")})}));
    steps.push_back(
        Plain("Dialogue (finally)!",
              {Bullet("The Element list on the ribbon's Home tab shows that you are in a Dialogue paragraph."),
               Bullet("Dialogue is flush left. Penwick sets the proper indents for you.",
                      {Bullet("Here's an example of Dialogue beneath Character:"), SampleHead("ZUDOZA"),
                       Sample("And what is the key for? What door will it open?")}),
               Bullet("Write a line of dialogue for your character.")}));
    steps.push_back(Plain(
        "Great, you've already covered the basics! ",
        {Bullet("Let's keep going.",
                {Bullet("Press Enter/Return to go to the next line."),
                 Bullet("Press Enter/Return again to bring up the Elements menu."),
                 Bullet("Choose the Insert element.",
                        {Bullet("Inserts hold advertisements, music and sound effects."),
                         Bullet("Angle brackets (< >) around an insert set what will be added during or after the "
                                "recording apart from what the characters, host or guests say."),
                         Bullet("Inserts can also carry theme montages: anything that conveys the podcast's themes, "
                                "talking points or main story."),
                         Bullet("Example:"), Sample("<podcast episode theme montage>")}),
                 Bullet("Add an Insert to your podcast script.")})}));
    steps.push_back(Plain("You got this! ", {Plain("From here on Tab and Enter are all you need: Penwick puts in the "
                                                   "element that should come next whenever you press them.")}));
    steps.push_back(
        TakeABow("Your podcast is coming to life.", "Add more characters, dialogue, and inserts until it's complete."));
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

    registry[0][1] = ScreenplayOutline(false);
    registry[1][1] = SeriesOutline();
    registry[2][1] = StageOutline();
    registry[3][1] = ManuscriptOutline(false);
    registry[4][1] = ManuscriptOutline(true);
    registry[5][1] = ScreenplayOutline(true);

    registry[0][2] = ScreenplayWriting();
    registry[1][2] = SeriesWriting();
    registry[2][2] = StageWriting();
    registry[3][2] = ManuscriptWriting();
    registry[4][2] = GraphicNovelWriting();
    registry[5][2] = PodcastWriting();
    return registry;
}

} // namespace

const pw::tutorials::Registry& pw::tutorials::GetRegistry() {
    static const Registry registry = BuildRegistry();
    return registry;
}
