/*
 * Declares the form with its controls, its question set and the trainer that drives them. Members
 * are built from top to bottom, so the controls exist before display_ and chooser_ bind to them.
 */
#pragma once

#include "ApplicationMessageDialog.h"
#include "OpenDialogFileChooser.h"
#include "QuestionSet.h"
#include "RichEditDisplay.h"
#include "TButton.h"
#include "TFontDialog.h"
#include "TForm.h"
#include "TOpenDialog.h"
#include "TRichEdit.h"
#include "Trainer.h"

// The trainer's one window.
class TForm1 : public vcl::TForm {
public:
    vcl::TButton Button1;
    vcl::TButton Button2;
    vcl::TButton Button3;
    vcl::TButton Button4;
    vcl::TOpenDialog OpenDialog1;
    vcl::TRichEdit RichEdit1;
    vcl::TFontDialog FontDialog1;
    vcl::TButton Button5;
    vcl::TButton Button6;

    void Button1Click();
    void Button4Click();
    void Button3Click();
    void Button2Click();
    void Button5Click();
    void Button6Click();

    TForm1();
    ~TForm1() override;

private:
    korvimo::QuestionSet set_;
    korvimo::RichEditDisplay display_{RichEdit1};
    korvimo::ApplicationMessageDialog messages_;
    korvimo::OpenDialogFileChooser chooser_{OpenDialog1};
    // Stays last: it is built from the four members above and destroyed before them.
    korvimo::Trainer trainer_{set_, display_, messages_, chooser_};
};

extern TForm1* Form1;
