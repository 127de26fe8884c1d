// What the main window asks of the test controller, which runs the quiz: the categories dialog
// before a test, starting and ending a test, and the score report. The test controller is made
// once, when the start-up timer fires, by the factory the main window was given; it lives until
// the program ends.
#pragma once

#include <functional>
#include <memory>

#include "kit/Window.h"

class ContentPane;
class MainWindow;
class StatusField;

class QuizController {
public:
    virtual ~QuizController() = default;

    // Runs the Include Questions dialog modally, owned by `owner`.
    virtual void chooseCategories(kit::Window& owner) = 0;
    virtual void start() = 0;
    virtual void end() = 0;
    // Shows the score report modally; returns what the report returns.
    virtual int showScoreReport() = 0;
};

// Makes the controller from the main window, the pane that is to hold the map, and the status
// field, in that order. Reads the data file before it returns.
using QuizControllerFactory =
    std::function<std::unique_ptr<QuizController>(MainWindow&, ContentPane&, StatusField&)>;
