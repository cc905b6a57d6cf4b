<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AddBillers</name>
    <message>
        <source>Add Billers</source>
        <translation>Agregar beneficiarios</translation>
    </message>
    <message>
        <source>Unable to load biller profile!</source>
        <translation>¡No se pudo cargar el perfil de facturas!</translation>
    </message>
    <message>
        <source>1 Biller</source>
        <translation>1 beneficiario</translation>
    </message>
    <message>
        <source>%1 Billers</source>
        <translation>%1 beneficiarios</translation>
    </message>
    <message>
        <source>Search a biller in this category</source>
        <translation>Busque un beneficiario en esta categoría</translation>
    </message>
    <message>
        <source>0 billers found!</source>
        <translation>¡No se encontraron beneficiarios!</translation>
    </message>
    <message>
        <source>Could not search the billers.</source>
        <translation>No se pudo buscar entre los beneficiarios.</translation>
    </message>
    <message>
        <source>Could not add the biller.</source>
        <translation>No se pudo agregar el beneficiario.</translation>
    </message>
    <message>
        <source>Search all billers</source>
        <translation>Buscar en todos los beneficiarios</translation>
    </message>
    <message>
        <source>Billers found</source>
        <translation>Beneficiarios encontrados</translation>
    </message>
    <message>
        <source>No billers match “%1”.</source>
        <translation>Ningún beneficiario coincide con “%1”.</translation>
    </message>
    <message>
        <source>1 biller found</source>
        <translation>1 beneficiario encontrado</translation>
    </message>
    <message>
        <source>%1 billers found</source>
        <translation>%1 beneficiarios encontrados</translation>
    </message>
    <message>
        <source>Billers in %1</source>
        <translation>Beneficiarios de %1</translation>
    </message>
</context>
<context>
    <name>AppBar</name>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Open navigation menu</source>
        <translation>Abrir el menú de navegación</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>Could not remove %1.</source>
        <translation>No se pudo eliminar %1.</translation>
    </message>
    <message>
        <source>Could not create the folder %1.</source>
        <translation>No se pudo crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Could not write %1: %2.</source>
        <translation>No se pudo escribir %1: %2.</translation>
    </message>
</context>
<context>
    <name>BarChart</name>
    <message>
        <source>Paid</source>
        <translation>Pagado</translation>
    </message>
</context>
<context>
    <name>BillReminders</name>
    <message>
        <source>%1 is no longer in your bill profile.</source>
        <translation>%1 ya no está en su perfil de facturas.</translation>
    </message>
</context>
<context>
    <name>BillerDeletion</name>
    <message>
        <source>The service did not confirm the removal.</source>
        <translation>El servicio no confirmó la eliminación.</translation>
    </message>
</context>
<context>
    <name>BillsProfile</name>
    <message>
        <source>Biller Profile</source>
        <translation>Perfil de facturas</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>My Billers</source>
        <translation>Mis beneficiarios</translation>
    </message>
    <message>
        <source>Biller</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Next Due</source>
        <translation>Próximo vencimiento</translation>
    </message>
    <message>
        <source>Unable to load biller profile. Try Again!</source>
        <translation>No se pudo cargar el perfil de facturas. ¡Inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>Add Biller</source>
        <translation>Agregar beneficiario</translation>
    </message>
    <message>
        <source>Set Date</source>
        <translation>Fijar fecha</translation>
    </message>
    <message>
        <source>Next due %1</source>
        <translation>Próximo vencimiento: %1</translation>
    </message>
    <message>
        <source>Pay</source>
        <translation>Pagar</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Remove %1 from your bill profile?</source>
        <translation>¿Quitar %1 de su perfil de facturas?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Could not remove %1. Try again.</source>
        <translation>No se pudo quitar %1. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <source>Sort billers by</source>
        <translation>Ordenar beneficiarios por</translation>
    </message>
    <message>
        <source>Order added</source>
        <translation>Orden en que se agregaron</translation>
    </message>
    <message>
        <source>Due date</source>
        <translation>Fecha de vencimiento</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
</context>
<context>
    <name>BottomBar</name>
    <message>
        <source>Payments</source>
        <translation>Pagos</translation>
    </message>
    <message>
        <source>Orvo Wallet</source>
        <translation>Orvo Wallet</translation>
    </message>
    <message>
        <source>Bill Profile</source>
        <translation>Perfil de facturas</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>CalendarBills</name>
    <message>
        <source>My Bills Calendar</source>
        <translation>Mi calendario de facturas</translation>
    </message>
    <message>
        <source>Export to calendar...</source>
        <translation>Exportar al calendario...</translation>
    </message>
    <message>
        <source>Save your due dates as an iCalendar file for your own calendar</source>
        <translation>Guarde sus fechas de vencimiento en un archivo iCalendar para su propio calendario</translation>
    </message>
    <message>
        <source>Unable to load calendar! Try Again!</source>
        <translation>¡No se pudo cargar el calendario! ¡Inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>Bills due</source>
        <translation>Facturas por vencer</translation>
    </message>
    <message>
        <source>Opens the payment details</source>
        <translation>Abre los detalles de pago</translation>
    </message>
    <message>
        <source>Opening %1...</source>
        <translation>Abriendo %1...</translation>
    </message>
    <message>
        <source>Could not open the payment details of %1.</source>
        <translation>No se pudieron abrir los detalles de pago de %1.</translation>
    </message>
    <message>
        <source>It is no longer in your bill profile.</source>
        <translation>Ya no está en su perfil de facturas.</translation>
    </message>
</context>
<context>
    <name>CalendarExport</name>
    <message>
        <source>Export due dates</source>
        <translation>Exportar fechas de vencimiento</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>Archivos iCalendar (*.ics)</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>Could not export your due dates.</source>
        <translation>No se pudieron exportar sus fechas de vencimiento.</translation>
    </message>
    <message>
        <source>No due dates to export. Set a due date on a biller first.</source>
        <translation>No hay fechas de vencimiento para exportar. Primero fije una fecha de vencimiento en un beneficiario.</translation>
    </message>
    <message>
        <source>Saved 1 due date to %1</source>
        <translation>Se guardó 1 fecha de vencimiento en %1</translation>
    </message>
    <message>
        <source>Saved %1 due dates to %2</source>
        <translation>Se guardaron %1 fechas de vencimiento en %2</translation>
    </message>
</context>
<context>
    <name>CardCheckoutPage</name>
    <message>
        <source>Processing payment...</source>
        <translation>Procesando el pago...</translation>
    </message>
    <message>
        <source>Card</source>
        <comment>what the payment was paid with</comment>
        <translation>Tarjeta</translation>
    </message>
</context>
<context>
    <name>CatalogueResults</name>
    <message>
        <source>%1, in %2</source>
        <translation>%1, en %2</translation>
    </message>
</context>
<context>
    <name>CategoryBar</name>
    <message>
        <source>Open</source>
        <translation>Abierta</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>Cerrada</translation>
    </message>
</context>
<context>
    <name>ComingSoon</name>
    <message>
        <source>Coming Soon...</source>
        <translation>Próximamente...</translation>
    </message>
</context>
<context>
    <name>CopyableAddress</name>
    <message>
        <source>Copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy the address and open it yourself:</source>
        <translation>Copie la dirección y ábrala usted mismo:</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Copy address</source>
        <translation>Copiar dirección</translation>
    </message>
</context>
<context>
    <name>CountBadge</name>
    <message>
        <source>%1 unread</source>
        <translation>%1 sin leer</translation>
    </message>
</context>
<context>
    <name>CountedField</name>
    <message>
        <source>%1 of %2 characters</source>
        <translation>%1 de %2 caracteres</translation>
    </message>
</context>
<context>
    <name>CreditCardForm</name>
    <message>
        <source>Card Number</source>
        <translation>Número de tarjeta</translation>
    </message>
    <message>
        <source>XXXX XXXX XXXX XXXX</source>
        <comment>the digits of a card number</comment>
        <translation>XXXX XXXX XXXX XXXX</translation>
    </message>
    <message>
        <source>Please input a valid number</source>
        <translation>Ingrese un número válido</translation>
    </message>
    <message>
        <source>Expiry Date</source>
        <translation>Fecha de expiración</translation>
    </message>
    <message>
        <source>XX/XX</source>
        <comment>the month and year of a card&apos;s expiry</comment>
        <translation>XX/XX</translation>
    </message>
    <message>
        <source>Please input a valid date</source>
        <translation>Ingrese una fecha válida</translation>
    </message>
    <message>
        <source>CVV</source>
        <translation>CVV</translation>
    </message>
    <message>
        <source>XXX</source>
        <comment>the digits of a card&apos;s security code</comment>
        <translation>XXX</translation>
    </message>
    <message>
        <source>Please input a valid CVV</source>
        <translation>Ingrese un CVV válido</translation>
    </message>
    <message>
        <source>Card Holder</source>
        <translation>Titular de la tarjeta</translation>
    </message>
</context>
<context>
    <name>CreditCardWidget</name>
    <message>
        <source>Card preview</source>
        <translation>Vista previa de la tarjeta</translation>
    </message>
    <message>
        <source>CARD HOLDER</source>
        <translation>TITULAR</translation>
    </message>
    <message>
        <source>MM/YY</source>
        <comment>the expiry&apos;s month and year</comment>
        <translation>MM/AA</translation>
    </message>
</context>
<context>
    <name>DesktopNotifications</name>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Pay now</source>
        <translation>Pagar ahora</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>DueStatus</name>
    <message>
        <source>Overdue by 1 day</source>
        <translation>Vencida hace 1 día</translation>
    </message>
    <message>
        <source>Overdue by %1 days</source>
        <translation>Vencida hace %1 días</translation>
    </message>
    <message>
        <source>Due today</source>
        <translation>Vence hoy</translation>
    </message>
    <message>
        <source>Due tomorrow</source>
        <translation>Vence mañana</translation>
    </message>
    <message>
        <source>Due in %1 days</source>
        <translation>Vence en %1 días</translation>
    </message>
</context>
<context>
    <name>EditBiller</name>
    <message>
        <source>Unable to load biller details!</source>
        <translation>¡No se pudieron cargar los detalles del beneficiario!</translation>
    </message>
    <message>
        <source>The details of this biller could not be loaded.</source>
        <translation>No se pudieron cargar los detalles de este beneficiario.</translation>
    </message>
    <message>
        <source>Bill Due On: </source>
        <translation>La factura vence el: </translation>
    </message>
    <message>
        <source>Billing Account Number:</source>
        <translation>Número de cuenta de facturación:</translation>
    </message>
    <message>
        <source>Billing Frequency:</source>
        <translation>Frecuencia de facturación:</translation>
    </message>
    <message>
        <source>Activate Automatic Payments for this Bill: </source>
        <translation>Activar pagos automáticos para esta factura: </translation>
    </message>
    <message>
        <source>Send Me Email Reminders for this Bill: </source>
        <translation>Enviarme recordatorios por correo electrónico para esta factura: </translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Bill Due On: %1</source>
        <translation>La factura vence el: %1</translation>
    </message>
    <message>
        <source>You have not selected a date!</source>
        <translation>¡No ha seleccionado una fecha!</translation>
    </message>
    <message>
        <source>Choose the due date</source>
        <translation>Elija la fecha de vencimiento</translation>
    </message>
    <message>
        <source>Billing Account Number</source>
        <translation>Número de cuenta de facturación</translation>
    </message>
    <message>
        <source>Enter Billing Account Number for this Bill!</source>
        <translation>¡Ingrese el número de cuenta de facturación de esta factura!</translation>
    </message>
    <message>
        <source>Billing Frequency</source>
        <translation>Frecuencia de facturación</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Guardando...</translation>
    </message>
    <message>
        <source>The service did not take the details.</source>
        <translation>El servicio no aceptó los detalles.</translation>
    </message>
    <message>
        <source>Could not save. Try again.</source>
        <translation>No se pudo guardar. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Guardado</translation>
    </message>
    <message>
        <source>Monthly</source>
        <translation>Mensual</translation>
    </message>
    <message>
        <source>Every 2 Months</source>
        <translation>Cada 2 meses</translation>
    </message>
    <message>
        <source>Every 3 Months</source>
        <translation>Cada 3 meses</translation>
    </message>
    <message>
        <source>Every 4 Months</source>
        <translation>Cada 4 meses</translation>
    </message>
    <message>
        <source>Every 6 Months</source>
        <translation>Cada 6 meses</translation>
    </message>
    <message>
        <source>Every 12 Months</source>
        <translation>Cada 12 meses</translation>
    </message>
</context>
<context>
    <name>EnterAmountCard</name>
    <message>
        <source>Proceed to Checkout</source>
        <translation>Continuar al pago</translation>
    </message>
    <message>
        <source>Top Up Orvo Wallet</source>
        <translation>Recargar Orvo Wallet</translation>
    </message>
    <message>
        <source>Please Enter Amount to Pay</source>
        <translation>Ingrese el monto a pagar</translation>
    </message>
    <message>
        <source>Amount in $</source>
        <translation>Monto en $</translation>
    </message>
    <message>
        <source>Bank payments start from &quot;Add Bank Account&quot; on the Payments screen.</source>
        <translation>Los pagos bancarios se inician desde &quot;Agregar cuenta bancaria&quot; en la pantalla Pagos.</translation>
    </message>
</context>
<context>
    <name>ErrorBanner</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Close error message</source>
        <translation>Cerrar el mensaje de error</translation>
    </message>
</context>
<context>
    <name>FailureWords</name>
    <message>
        <source>The service answered with an error (%1). Try again later.</source>
        <translation>El servicio respondió con un error (%1). Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>Can&apos;t reach Orvotally. Check your connection and try again.</source>
        <translation>No se puede conectar con Orvotally. Revise su conexión e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>You are not signed in. Sign in and try again.</source>
        <translation>No ha iniciado sesión. Inicie sesión e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Your session has ended. Sign in again.</source>
        <translation>Su sesión terminó. Inicie sesión de nuevo.</translation>
    </message>
    <message>
        <source>The service&apos;s answer could not be read. Try again later.</source>
        <translation>No se pudo leer la respuesta del servicio. Inténtelo de nuevo más tarde.</translation>
    </message>
</context>
<context>
    <name>Faqs</name>
    <message>
        <source>Answer shown</source>
        <translation>Respuesta visible</translation>
    </message>
    <message>
        <source>Answer hidden</source>
        <translation>Respuesta oculta</translation>
    </message>
    <message>
        <source>FAQS</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>How Does Orvotally Work?</source>
        <translation>¿Cómo funciona Orvotally?</translation>
    </message>
    <message>
        <source>Orvotally aims to make it easier and more convenient for consumers to pay their bills through a single account. Users can create their account on Orvotally, add billers to their profile, set the due dates and billing cycle for every bill and pay all their bills from the app.</source>
        <translation>Orvotally busca que a los consumidores les resulte más fácil y cómodo pagar sus facturas desde una sola cuenta. Los usuarios pueden crear su cuenta en Orvotally, agregar beneficiarios a su perfil, fijar las fechas de vencimiento y el ciclo de facturación de cada factura y pagar todas sus facturas desde la aplicación.</translation>
    </message>
    <message>
        <source>Why Should I Use Orvotally Instead of Paying Directly on My Biller&apos;s Website?</source>
        <translation>¿Por qué debería usar Orvotally en lugar de pagar directamente en el sitio web de mi beneficiario?</translation>
    </message>
    <message>
        <source>Paying your bills using Orvotally allows you to view all your bills and make payments from one place. It&apos;s hectic to log on to every biller&apos;s website to make payments. Also, some billers don&apos;t support e-payments on their platforms as they are yet to go paperless. With Orvotally, you get to pay all your bills with a click of a button. How convenient!</source>
        <translation>Pagar sus facturas con Orvotally le permite ver todas sus facturas y hacer pagos desde un solo lugar. Es agotador iniciar sesión en el sitio web de cada beneficiario para hacer pagos. Además, algunos beneficiarios no aceptan pagos electrónicos en sus plataformas porque todavía no han dejado el papel. Con Orvotally, usted paga todas sus facturas con solo hacer clic en un botón. ¡Qué práctico!</translation>
    </message>
    <message>
        <source>Which Payment Methods Are Available on Orvotally?</source>
        <translation>¿Qué métodos de pago ofrece Orvotally?</translation>
    </message>
    <message>
        <source>There are 6 payment methods available for you. You can choose to pay with your bank account, credit card, debit card, Orvo Wallet, Apple Pay and Google Pay.</source>
        <translation>Tiene 6 métodos de pago a su disposición. Puede pagar con su cuenta bancaria, tarjeta de crédito, tarjeta de débito, Orvo Wallet, Apple Pay y Google Pay.</translation>
    </message>
    <message>
        <source>What is Orvo Wallet?</source>
        <translation>¿Qué es Orvo Wallet?</translation>
    </message>
    <message>
        <source>Orvo Wallet is our app-based digital wallet that allows you to make payments quickly without using your credit card or bank. You just have to top up funds to your Orvo Wallet. Payments made through Orvo Wallet are processed on the same day.</source>
        <translation>Orvo Wallet es nuestra billetera digital dentro de la aplicación, que le permite hacer pagos rápidamente sin usar su tarjeta de crédito ni su banco. Solo tiene que recargar fondos en su Orvo Wallet. Los pagos hechos con Orvo Wallet se procesan el mismo día.</translation>
    </message>
    <message>
        <source>How Does Orvotally Deliver Payments to Billers?</source>
        <translation>¿Cómo entrega Orvotally los pagos a los beneficiarios?</translation>
    </message>
    <message>
        <source>Once you make payments, Orvotally will deliver them to your biller through direct deposit, bank bill payment or through a check.</source>
        <translation>Una vez que usted hace sus pagos, Orvotally los entrega a su beneficiario mediante depósito directo, pago de facturas por medio del banco o cheque.</translation>
    </message>
    <message>
        <source>How Much Does it Cost to Use Orvotally?</source>
        <translation>¿Cuánto cuesta usar Orvotally?</translation>
    </message>
    <message>
        <source>Orvotally charges payment fees. The charges depend on the payment method a user chooses, the urgency of the bill and whether the said biller is enrolled on Orvotally.</source>
        <translation>Orvotally cobra cargos por pago. Los cargos dependen del método de pago que elija el usuario, de la urgencia de la factura y de si el beneficiario está inscrito en Orvotally.</translation>
    </message>
    <message>
        <source>What is the Default Payment Completion Duration?</source>
        <translation>¿Cuánto tarda normalmente en completarse un pago?</translation>
    </message>
    <message>
        <source>Payments made through credit card, debit card, Apple Pay and Google Pay take 1 business day to process, after which they are sent to the respective biller. For bank payments, it takes up to 3 business days to process the payments before they are sent to the respective billers. Payments made from Orvo Wallet are processed on the same day and sent on the same day.</source>
        <translation>Los pagos con tarjeta de crédito, tarjeta de débito, Apple Pay y Google Pay tardan 1 día hábil en procesarse y después se envían al beneficiario correspondiente. Los pagos bancarios tardan hasta 3 días hábiles en procesarse antes de enviarse a los beneficiarios correspondientes. Los pagos desde Orvo Wallet se procesan y se envían el mismo día.</translation>
    </message>
    <message>
        <source>Does Orvotally Keep My Information Secure?</source>
        <translation>¿Mantiene Orvotally segura mi información?</translation>
    </message>
    <message>
        <source>We have put in place security measures to keep all your information safe and secure. We use end-to-end SSL encryption to protect your data from unauthorized access.</source>
        <translation>Hemos implementado medidas de seguridad para mantener toda su información protegida y segura. Usamos cifrado SSL de extremo a extremo para proteger sus datos contra el acceso no autorizado.</translation>
    </message>
</context>
<context>
    <name>FetchArea</name>
    <message>
        <source>Try again</source>
        <translation>Intentar de nuevo</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>HistoryColumns</name>
    <message>
        <source>Payment Id</source>
        <translation>N.º de pago</translation>
    </message>
    <message>
        <source>Biller</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
</context>
<context>
    <name>HistoryExport</name>
    <message>
        <source>There are no payments in the list to export.</source>
        <translation>No hay pagos en la lista para exportar.</translation>
    </message>
    <message>
        <source>Export payments</source>
        <translation>Exportar pagos</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>Could not export your payments.</source>
        <translation>No se pudieron exportar sus pagos.</translation>
    </message>
    <message>
        <source>Saved 1 payment to %1</source>
        <translation>Se guardó 1 pago en %1</translation>
    </message>
    <message>
        <source>Saved %1 payments to %2</source>
        <translation>Se guardaron %1 pagos en %2</translation>
    </message>
</context>
<context>
    <name>HistoryFilterBar</name>
    <message>
        <source>All dates</source>
        <translation>Todas las fechas</translation>
    </message>
    <message>
        <source>This month</source>
        <translation>Este mes</translation>
    </message>
    <message>
        <source>Last month</source>
        <translation>El mes pasado</translation>
    </message>
    <message>
        <source>Last 3 months</source>
        <translation>Últimos 3 meses</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>Últimos 12 meses</translation>
    </message>
    <message>
        <source>Custom dates</source>
        <translation>Fechas personalizadas</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>First day of the period</source>
        <translation>Primer día del período</translation>
    </message>
    <message>
        <source>to</source>
        <translation>al</translation>
    </message>
    <message>
        <source>Last day of the period</source>
        <translation>Último día del período</translation>
    </message>
    <message>
        <source>Clear filters</source>
        <translation>Quitar filtros</translation>
    </message>
    <message>
        <source>Export CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <source>Search biller or payment id</source>
        <translation>Buscar beneficiario o número de pago</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Biller</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>All billers</source>
        <translation>Todos los beneficiarios</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sin nombre)</translation>
    </message>
    <message>
        <source>Save the payments in the list as a CSV file for a spreadsheet</source>
        <translation>Guardar los pagos de la lista en un archivo CSV para una hoja de cálculo</translation>
    </message>
    <message>
        <source>1 payment, total %1</source>
        <translation>1 pago, total %1</translation>
    </message>
    <message>
        <source>%1 payments, total %2</source>
        <translation>%1 pagos, total %2</translation>
    </message>
    <message>
        <source>Save receipt...</source>
        <translation>Guardar recibo...</translation>
    </message>
    <message>
        <source>Save statement...</source>
        <translation>Guardar estado de cuenta...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Save the receipt of the payment selected in the list as a PDF</source>
        <translation>Guardar como PDF el recibo del pago seleccionado en la lista</translation>
    </message>
    <message>
        <source>Save the payments in the list as a PDF statement with subtotals by biller</source>
        <translation>Guardar los pagos de la lista como estado de cuenta en PDF con subtotales por beneficiario</translation>
    </message>
    <message>
        <source>Print the payments in the list as a statement (Ctrl+P)</source>
        <translation>Imprimir los pagos de la lista como estado de cuenta (Ctrl+P)</translation>
    </message>
</context>
<context>
    <name>HowItWorks</name>
    <message>
        <source>No browser could be opened for this page.</source>
        <translation>No se pudo abrir un navegador para esta página.</translation>
    </message>
    <message>
        <source>How it Works</source>
        <translation>Cómo funciona</translation>
    </message>
    <message>
        <source>Please visit the link below:</source>
        <translation>Visite el siguiente enlace:</translation>
    </message>
</context>
<context>
    <name>ImageCache</name>
    <message>
        <source>The address does not hold a picture.</source>
        <translation>La dirección no contiene una imagen.</translation>
    </message>
</context>
<context>
    <name>IntroPage</name>
    <message>
        <source>Access, Pay &amp; Store</source>
        <translation>Acceda, pague y guarde</translation>
    </message>
    <message>
        <source>Your Bills Online</source>
        <translation>Sus facturas en línea</translation>
    </message>
    <message>
        <source>View All Your Bills on Your Desktop</source>
        <translation>Vea todas sus facturas en su computadora</translation>
    </message>
    <message>
        <source>And Make Payments on Time. Pay from Your Bank, Card 
 and E-wallets. You Can Also Pay from Orvo Wallet.</source>
        <translation>Y haga sus pagos a tiempo. Pague desde su banco, su tarjeta 
 y sus billeteras electrónicas. También puede pagar con Orvo Wallet.</translation>
    </message>
    <message>
        <source>No missed or Late Payments</source>
        <translation>Sin pagos olvidados ni atrasados</translation>
    </message>
    <message>
        <source>Get Timely Reminders on When a 
 Bill is Due for a Spotless Credit 
 Score</source>
        <translation>Reciba recordatorios a tiempo de cuándo 
 vence una factura, para un historial 
 de crédito impecable</translation>
    </message>
</context>
<context>
    <name>IntroductionPager</name>
    <message>
        <source>Introduction, page %1 of %2</source>
        <translation>Introducción, página %1 de %2</translation>
    </message>
    <message>
        <source>back</source>
        <translation>atrás</translation>
    </message>
    <message>
        <source>skip</source>
        <translation>omitir</translation>
    </message>
    <message>
        <source>start</source>
        <translation>empezar</translation>
    </message>
    <message>
        <source>next</source>
        <translation>siguiente</translation>
    </message>
</context>
<context>
    <name>LinkRedirectReceiver</name>
    <message>
        <source>You can close this page and return to Orvotally.</source>
        <translation>Puede cerrar esta página y volver a Orvotally.</translation>
    </message>
</context>
<context>
    <name>LogOutSplash</name>
    <message>
        <source>Logging you out...</source>
        <translation>Cerrando su sesión...</translation>
    </message>
</context>
<context>
    <name>LoginPage</name>
    <message>
        <source>Hello</source>
        <translation>Hola</translation>
    </message>
    <message>
        <source>Sign Into Your Account</source>
        <translation>Inicie sesión en su cuenta</translation>
    </message>
    <message>
        <source>Enter Email</source>
        <translation>Ingrese su correo electrónico</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Ingrese su contraseña</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>Create an account</source>
        <translation>Crear una cuenta</translation>
    </message>
    <message>
        <source>Logging in...</source>
        <translation>Iniciando sesión...</translation>
    </message>
    <message>
        <source>Could not sign in.</source>
        <translation>No se pudo iniciar sesión.</translation>
    </message>
    <message>
        <source>Unable to login. Your email or password may be incorrect</source>
        <translation>No se pudo iniciar sesión. Es posible que su correo electrónico o su contraseña no sean correctos</translation>
    </message>
</context>
<context>
    <name>LogoCircle</name>
    <message>
        <source>Orvotally logo</source>
        <translation>Logotipo de Orvotally</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Keep Open</source>
        <translation>Mantener abierto</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>A payment is being processed. If you close Orvotally now, you will not see whether it went through. Close anyway?</source>
        <translation>Se está procesando un pago. Si cierra Orvotally ahora, no verá si se realizó. ¿Desea cerrarlo de todos modos?</translation>
    </message>
</context>
<context>
    <name>MakePayment</name>
    <message>
        <source>Biller:</source>
        <translation>Beneficiario:</translation>
    </message>
    <message>
        <source>Service Industry:</source>
        <translation>Tipo de servicio:</translation>
    </message>
    <message>
        <source>Payment Details</source>
        <translation>Detalles del pago</translation>
    </message>
    <message>
        <source>Billing Account Number:</source>
        <translation>Número de cuenta de facturación:</translation>
    </message>
    <message>
        <source>Billing Account Number</source>
        <translation>Número de cuenta de facturación</translation>
    </message>
    <message>
        <source>First Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Last Name:</source>
        <translation>Apellido:</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Apellido</translation>
    </message>
    <message>
        <source>Payment Method:</source>
        <translation>Método de pago:</translation>
    </message>
    <message>
        <source>Choose preferred payment method</source>
        <translation>Elija su método de pago preferido</translation>
    </message>
    <message>
        <source>Bank</source>
        <comment>a way to pay</comment>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Card</source>
        <comment>a way to pay</comment>
        <translation>Tarjeta</translation>
    </message>
    <message>
        <source>Orvo Wallet</source>
        <translation>Orvo Wallet</translation>
    </message>
    <message>
        <source>Payment Method</source>
        <translation>Método de pago</translation>
    </message>
    <message>
        <source>Payment method not selected!</source>
        <translation>¡No ha seleccionado un método de pago!</translation>
    </message>
    <message>
        <source>Pay this Bill</source>
        <translation>Pagar esta factura</translation>
    </message>
</context>
<context>
    <name>ManageProfile</name>
    <message>
        <source>United States</source>
        <translation>Estados Unidos</translation>
    </message>
    <message>
        <source>Error updating profile. Please try again!</source>
        <translation>Error al actualizar el perfil. ¡Inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>Manage Your Profile</source>
        <translation>Administrar su perfil</translation>
    </message>
    <message>
        <source>Unable to load your profile!</source>
        <translation>¡No se pudo cargar su perfil!</translation>
    </message>
    <message>
        <source>Edit Profile</source>
        <translation>Editar perfil</translation>
    </message>
    <message>
        <source>Mobile Number:</source>
        <translation>Número de celular:</translation>
    </message>
    <message>
        <source>Mobile Number</source>
        <translation>Número de celular</translation>
    </message>
    <message>
        <source>Enter a valid mobile number!</source>
        <translation>¡Ingrese un número de celular válido!</translation>
    </message>
    <message>
        <source>Zip Code:</source>
        <translation>Código postal:</translation>
    </message>
    <message>
        <source>Zip Code</source>
        <translation>Código postal</translation>
    </message>
    <message>
        <source>Enter a valid Zip Code!</source>
        <translation>¡Ingrese un código postal válido!</translation>
    </message>
    <message>
        <source>Time Zone:</source>
        <translation>Zona horaria:</translation>
    </message>
    <message>
        <source>Time Zone</source>
        <translation>Zona horaria</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Guardando...</translation>
    </message>
    <message>
        <source>Profile Updated Successfully!</source>
        <translation>¡Perfil actualizado correctamente!</translation>
    </message>
</context>
<context>
    <name>MonthCalendar</name>
    <message>
        <source>Calendar days</source>
        <translation>Días del calendario</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>2 weeks</source>
        <translation>2 semanas</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>Previous %1</source>
        <translation>Anterior (%1)</translation>
    </message>
    <message>
        <source>Next %1</source>
        <translation>Siguiente (%1)</translation>
    </message>
    <message>
        <source>Show %1</source>
        <translation>Ver por %1</translation>
    </message>
    <message>
        <source>1 event</source>
        <translation>1 evento</translation>
    </message>
    <message>
        <source>%1 events</source>
        <translation>%1 eventos</translation>
    </message>
    <message>
        <source>today</source>
        <translation>hoy</translation>
    </message>
    <message>
        <source>selected</source>
        <translation>seleccionado</translation>
    </message>
    <message>
        <source>range end</source>
        <translation>extremo del intervalo</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <comment>date format</comment>
        <translation>MMMM &apos;de&apos; yyyy</translation>
    </message>
    <message>
        <source>dddd, MMMM d, yyyy</source>
        <comment>date format</comment>
        <translation>dddd, d &apos;de&apos; MMMM &apos;de&apos; yyyy</translation>
    </message>
</context>
<context>
    <name>MonthlyChart</name>
    <message>
        <source>Paid per month</source>
        <translation>Pagado por mes</translation>
    </message>
    <message>
        <source>Amount paid per month, last 12 months</source>
        <translation>Monto pagado por mes, últimos 12 meses</translation>
    </message>
    <message>
        <source>Highlighted: %1. </source>
        <translation>Resaltado: %1. </translation>
    </message>
    <message>
        <source>No payments in the last 12 months</source>
        <translation>No hay pagos en los últimos 12 meses</translation>
    </message>
    <message>
        <source>Point at a bar, or use the arrow keys on the chart, to see a month&apos;s total.</source>
        <translation>Señale una barra, o use las flechas del teclado en el gráfico, para ver el total de un mes.</translation>
    </message>
    <message>
        <source>MMM yy</source>
        <comment>date format</comment>
        <translation>MMM yy</translation>
    </message>
    <message>
        <source>MMMM yyyy</source>
        <comment>date format</comment>
        <translation>MMMM &apos;de&apos; yyyy</translation>
    </message>
</context>
<context>
    <name>NavigationDrawer</name>
    <message>
        <source>Navigation menu</source>
        <translation>Menú de navegación</translation>
    </message>
    <message>
        <source>Manage Profile</source>
        <translation>Administrar perfil</translation>
    </message>
    <message>
        <source>FAQs</source>
        <translation>Preguntas frecuentes</translation>
    </message>
    <message>
        <source>How it Works</source>
        <translation>Cómo funciona</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Logout</source>
        <translation>Cerrar sesión</translation>
    </message>
</context>
<context>
    <name>NotificationCard</name>
    <message>
        <source>Messages</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>No messages yet</source>
        <translation>Aún no hay mensajes</translation>
    </message>
    <message>
        <source>No notifications yet</source>
        <translation>Aún no hay notificaciones</translation>
    </message>
    <message>
        <source>Unread</source>
        <translation>Sin leer</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Leído</translation>
    </message>
    <message>
        <source>Error loading messages!</source>
        <translation>¡Error al cargar los mensajes!</translation>
    </message>
</context>
<context>
    <name>OrvoWallet</name>
    <message>
        <source>Add funds to your Orvo Wallet to make payments 
smooth and easy.</source>
        <translation>Agregue fondos a su Orvo Wallet para que sus pagos sean 
rápidos y sencillos.</translation>
    </message>
    <message>
        <source>Orvo Wallet</source>
        <translation>Orvo Wallet</translation>
    </message>
    <message>
        <source>Balance: </source>
        <translation>Saldo: </translation>
    </message>
    <message>
        <source>Add Funds</source>
        <translation>Agregar fondos</translation>
    </message>
    <message>
        <source>My Orvo Wallet Balance</source>
        <translation>Saldo de mi Orvo Wallet</translation>
    </message>
    <message>
        <source>Available:</source>
        <translation>Disponible:</translation>
    </message>
</context>
<context>
    <name>OverviewBreakdown</name>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>No payments this month</source>
        <translation>No hay pagos este mes</translation>
    </message>
    <message>
        <source>No payments last month</source>
        <translation>No hubo pagos el mes pasado</translation>
    </message>
    <message>
        <source>No payments in the last 3 months</source>
        <translation>No hay pagos en los últimos 3 meses</translation>
    </message>
    <message>
        <source>No payments in the last 12 months</source>
        <translation>No hay pagos en los últimos 12 meses</translation>
    </message>
    <message>
        <source>No payments match</source>
        <translation>Ningún pago coincide</translation>
    </message>
    <message>
        <source>Try other words or another period, or clear the filters.</source>
        <translation>Pruebe con otras palabras u otro período, o quite los filtros.</translation>
    </message>
    <message>
        <source>Choose another period to see other payments.</source>
        <translation>Elija otro período para ver otros pagos.</translation>
    </message>
    <message>
        <source>Save receipt...</source>
        <translation>Guardar recibo...</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>desde %1</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>hasta %1</translation>
    </message>
</context>
<context>
    <name>PaperJob</name>
    <message>
        <source>Save %1</source>
        <translation>Guardar %1</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print %1</source>
        <translation>Imprimir %1</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Imprimiendo...</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Guardando...</translation>
    </message>
    <message>
        <source>Printing... %1%</source>
        <translation>Imprimiendo... %1%</translation>
    </message>
    <message>
        <source>Saving... %1%</source>
        <translation>Guardando... %1%</translation>
    </message>
    <message>
        <source>Could not print your %1.</source>
        <translation>No se pudo imprimir su %1.</translation>
    </message>
    <message>
        <source>Could not save your %1.</source>
        <translation>No se pudo guardar su %1.</translation>
    </message>
    <message>
        <source>Sent your %1 to the printer.</source>
        <translation>Se envió su %1 a la impresora.</translation>
    </message>
    <message>
        <source>Saved %1 to %2</source>
        <translation>Se guardó su %1 en %2</translation>
    </message>
    <message>
        <source>The %1 could not be made into a PDF. Try again; if it fails again, restart Orvotally.</source>
        <translation>No se pudo convertir su %1 en PDF. Inténtelo de nuevo; si vuelve a fallar, reinicie Orvotally.</translation>
    </message>
    <message>
        <source>The printer did not take the %1. Check that it is on and connected, then print again.</source>
        <translation>La impresora no aceptó su %1. Compruebe que esté encendida y conectada, y vuelva a imprimir.</translation>
    </message>
</context>
<context>
    <name>PasswordField</name>
    <message>
        <source>Hide password</source>
        <translation>Ocultar la contraseña</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>Mostrar la contraseña</translation>
    </message>
</context>
<context>
    <name>PayViaOrvoWallet</name>
    <message>
        <source>Pay With Orvo Wallet</source>
        <translation>Pagar con Orvo Wallet</translation>
    </message>
    <message>
        <source>Paying...</source>
        <translation>Pagando...</translation>
    </message>
    <message>
        <source>Your Orvo Wallet Balance is: </source>
        <translation>El saldo de su Orvo Wallet es: </translation>
    </message>
    <message>
        <source>Proceed to Pay %1 for this bill?</source>
        <comment>%1 is the amount, drawn in bold</comment>
        <translation>¿Pagar %1 por esta factura?</translation>
    </message>
    <message>
        <source>Payment Unsuccessful. Try Again!</source>
        <translation>El pago no se realizó. ¡Inténtelo de nuevo!</translation>
    </message>
    <message>
        <source>Bill Paid Successfully</source>
        <translation>Factura pagada correctamente</translation>
    </message>
    <message>
        <source>Orvo Wallet</source>
        <translation>Orvo Wallet</translation>
    </message>
    <message>
        <source>Please note that it may take up to 48 hours for the payment to reflect on your service provider&apos;s side</source>
        <translation>Tenga en cuenta que el pago puede tardar hasta 48 horas en reflejarse en su proveedor de servicios</translation>
    </message>
</context>
<context>
    <name>PaymentHistoryPage</name>
    <message>
        <source>Payment History</source>
        <translation>Historial de pagos</translation>
    </message>
    <message>
        <source>Could not load your payment history.</source>
        <translation>No se pudo cargar su historial de pagos.</translation>
    </message>
    <message>
        <source>All Payments</source>
        <translation>Todos los pagos</translation>
    </message>
</context>
<context>
    <name>PaymentHold</name>
    <message>
        <source>A payment is being processed. Wait for its outcome before you leave this page.</source>
        <translation>Se está procesando un pago. Espere su resultado antes de salir de esta página.</translation>
    </message>
</context>
<context>
    <name>PaymentOverview</name>
    <message>
        <source>View all payments</source>
        <translation>Ver todos los pagos</translation>
    </message>
    <message>
        <source>View last month&apos;s payments</source>
        <translation>Ver los pagos del mes pasado</translation>
    </message>
    <message>
        <source>View pending bills</source>
        <translation>Ver las facturas pendientes</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Resumen</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Total Paid</source>
        <translation>Total pagado</translation>
    </message>
    <message>
        <source>All Payments</source>
        <translation>Todos los pagos</translation>
    </message>
    <message>
        <source>Last Month</source>
        <translation>Mes pasado</translation>
    </message>
    <message>
        <source>Pending Bills</source>
        <translation>Facturas pendientes</translation>
    </message>
    <message>
        <source>Payment History</source>
        <translation>Historial de pagos</translation>
    </message>
</context>
<context>
    <name>PaymentRules</name>
    <message>
        <source>Enter billing account number!</source>
        <translation>¡Ingrese el número de cuenta de facturación!</translation>
    </message>
    <message>
        <source>Account number must contain at least an integer!</source>
        <translation>¡El número de cuenta debe contener al menos un dígito!</translation>
    </message>
    <message>
        <source>Enter a valid name!</source>
        <translation>¡Ingrese un nombre válido!</translation>
    </message>
    <message>
        <source>Enter your first name!</source>
        <translation>¡Ingrese su nombre!</translation>
    </message>
    <message>
        <source>Enter your last name!</source>
        <translation>¡Ingrese su apellido!</translation>
    </message>
    <message>
        <source>Enter the amount in dollars and cents, for example 25.50</source>
        <translation>Ingrese el monto en dólares y centavos, por ejemplo 25.50</translation>
    </message>
    <message>
        <source>Enter an amount greater than $0.00</source>
        <translation>Ingrese un monto mayor que $0.00</translation>
    </message>
</context>
<context>
    <name>PaymentVerdicts</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save receipt...</source>
        <translation>Guardar recibo...</translation>
    </message>
    <message>
        <source>Save this receipt as a PDF</source>
        <translation>Guardar este recibo como PDF</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <source>Print this receipt (Ctrl+P)</source>
        <translation>Imprimir este recibo (Ctrl+P)</translation>
    </message>
    <message>
        <source>View payment history</source>
        <translation>Ver historial de pagos</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Paid to</source>
        <translation>Pagado a</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a receipt&apos;s day, then its time of day</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Transaction ID</source>
        <translation>ID de transacción</translation>
    </message>
</context>
<context>
    <name>Payments</name>
    <message>
        <source>Payment Overview</source>
        <translation>Resumen de pagos</translation>
    </message>
    <message>
        <source>Payment Methods</source>
        <translation>Métodos de pago</translation>
    </message>
    <message>
        <source>Set Up Your Payment Method</source>
        <translation>Configure su método de pago</translation>
    </message>
    <message>
        <source>Bank Accounts</source>
        <translation>Cuentas bancarias</translation>
    </message>
    <message>
        <source>0 accounts</source>
        <translation>0 cuentas</translation>
    </message>
    <message>
        <source>Add Bank Account</source>
        <translation>Agregar cuenta bancaria</translation>
    </message>
    <message>
        <source>Credit Cards</source>
        <translation>Tarjetas de crédito</translation>
    </message>
    <message>
        <source>0 Cards</source>
        <translation>0 tarjetas</translation>
    </message>
    <message>
        <source>Add Credit Card</source>
        <translation>Agregar tarjeta de crédito</translation>
    </message>
    <message>
        <source>Debit Cards</source>
        <translation>Tarjetas de débito</translation>
    </message>
    <message>
        <source>Add Debit Card</source>
        <translation>Agregar tarjeta de débito</translation>
    </message>
</context>
<context>
    <name>PendingBills</name>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>1 bill</source>
        <translation>1 factura</translation>
    </message>
    <message>
        <source>%1 bills</source>
        <translation>%1 facturas</translation>
    </message>
    <message>
        <source>Not available</source>
        <translation>No disponible</translation>
    </message>
</context>
<context>
    <name>PopupRoute</name>
    <message>
        <source>Popup dialog open</source>
        <translation>Cuadro de diálogo emergente abierto</translation>
    </message>
</context>
<context>
    <name>ProceedToPlaid</name>
    <message>
        <source>Connecting...</source>
        <translation>Conectando...</translation>
    </message>
    <message>
        <source>The service could not start bank linking. Try again later.</source>
        <translation>El servicio no pudo iniciar la vinculación bancaria. Inténtelo más tarde.</translation>
    </message>
    <message>
        <source>Could not open bank linking.</source>
        <translation>No se pudo abrir la vinculación bancaria.</translation>
    </message>
    <message>
        <source>Try again later.</source>
        <translation>Inténtelo de nuevo más tarde.</translation>
    </message>
    <message>
        <source>No browser could be opened for bank linking.</source>
        <translation>No se pudo abrir un navegador para vincular su banco.</translation>
    </message>
    <message>
        <source>Link bank account to Orvotally</source>
        <translation>Vincule su cuenta bancaria con Orvotally</translation>
    </message>
    <message>
        <source>View your bank account balance in real time and conveniently pay your bills directly from the app.</source>
        <translation>Vea el saldo de su cuenta bancaria en tiempo real y pague sus facturas cómodamente desde la aplicación.</translation>
    </message>
    <message>
        <source>Please note that Orvotally uses Plaid to securely link your bank account. The security of your data is therefore guaranteed.</source>
        <translation>Tenga en cuenta que Orvotally usa Plaid para vincular su cuenta bancaria de forma segura. Por eso, la seguridad de sus datos está garantizada.</translation>
    </message>
    <message>
        <source>By clicking on the button below, you agree to link your bank account with Orvotally. You will be redirected to an external page to complete the process.</source>
        <translation>Al hacer clic en el botón de abajo, usted acepta vincular su cuenta bancaria con Orvotally. Se le llevará a una página externa para completar el proceso.</translation>
    </message>
    <message>
        <source>Proceed to Link Bank Account</source>
        <translation>Vincular cuenta bancaria</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>Select date</source>
        <translation>Seleccione una fecha</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Bills Calendar</source>
        <translation>Calendario de facturas</translation>
    </message>
    <message>
        <source>View Due Dates</source>
        <translation>Ver fechas de vencimiento</translation>
    </message>
    <message>
        <source>month</source>
        <translation>mes</translation>
    </message>
    <message>
        <source>two weeks</source>
        <translation>dos semanas</translation>
    </message>
    <message>
        <source>week</source>
        <translation>semana</translation>
    </message>
    <message>
        <source>1 amount could not be read and is not in the total.</source>
        <translation>No se pudo leer 1 monto y no está en el total.</translation>
    </message>
    <message>
        <source>%1 amounts could not be read and are not in the total.</source>
        <translation>No se pudieron leer %1 montos y no están en el total.</translation>
    </message>
    <message>
        <source>1 amount would carry the total past what can be shown and is not in it.</source>
        <translation>1 monto llevaría el total más allá de lo que se puede mostrar y no está incluido.</translation>
    </message>
    <message>
        <source>%1 amounts would carry the total past what can be shown and are not in it.</source>
        <translation>%1 montos llevarían el total más allá de lo que se puede mostrar y no están incluidos.</translation>
    </message>
    <message>
        <source>1 date could not be read and its payment is left out.</source>
        <translation>No se pudo leer 1 fecha y su pago queda fuera.</translation>
    </message>
    <message>
        <source>%1 dates could not be read and their payments are left out.</source>
        <translation>No se pudieron leer %1 fechas y sus pagos quedan fuera.</translation>
    </message>
    <message>
        <source>Orvotally logo</source>
        <translation>Logotipo de Orvotally</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
</context>
<context>
    <name>ReceiptPaper</name>
    <message>
        <source>h:mm AP</source>
        <translation>H:mm</translation>
    </message>
    <message>
        <source>Paid to %1</source>
        <translation>Pagado a %1</translation>
    </message>
    <message>
        <source>Paid by</source>
        <translation>Pagado por</translation>
    </message>
    <message>
        <source>Paid to</source>
        <translation>Pagado a</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Fecha y hora</translation>
    </message>
    <message>
        <source>Payment ID</source>
        <translation>ID de pago</translation>
    </message>
    <message>
        <source>Paid with</source>
        <translation>Pagado con</translation>
    </message>
    <message>
        <source>Keep this receipt for your records. Quote the payment ID when you ask Orvotally&apos;s support about this payment.</source>
        <translation>Guarde este recibo para sus registros. Indique el ID de pago cuando consulte al servicio de asistencia de Orvotally sobre este pago.</translation>
    </message>
    <message>
        <source>%1, %2 UTC</source>
        <translation>%1, %2 UTC</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Orvotally receipt</source>
        <translation>Recibo de Orvotally</translation>
    </message>
    <message>
        <source>receipt</source>
        <translation>recibo</translation>
    </message>
    <message>
        <source>Payment receipt</source>
        <translation>Recibo de pago</translation>
    </message>
</context>
<context>
    <name>RegisterPage</name>
    <message>
        <source>Enter Email</source>
        <translation>Ingrese su correo electrónico</translation>
    </message>
    <message>
        <source>Enter Password</source>
        <translation>Ingrese una contraseña</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>Confirme la contraseña</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Registrarse</translation>
    </message>
    <message>
        <source>Already Have an Account?  </source>
        <translation>¿Ya tiene una cuenta?  </translation>
    </message>
    <message>
        <source>Login Now</source>
        <translation>Iniciar sesión ahora</translation>
    </message>
    <message>
        <source>Processing Data</source>
        <translation>Procesando datos</translation>
    </message>
    <message>
        <source>Could not register.</source>
        <translation>No se pudo completar el registro.</translation>
    </message>
</context>
<context>
    <name>RegistrationSuccessful</name>
    <message>
        <source>A new link cannot be sent from here. Look for the e-mail from Orvotally in your spam or junk folder as well. Once you have opened the link, tap &quot;Got It&quot; or sign in, and your verification is checked.</source>
        <translation>Desde aquí no se puede enviar un enlace nuevo. Busque el correo electrónico de Orvotally también en su carpeta de spam o de correo no deseado. Cuando haya abierto el enlace, toque &quot;Entendido&quot; o inicie sesión, y se comprobará su verificación.</translation>
    </message>
    <message>
        <source>Your e-mail address is not verified yet. Open the link in the e-mail from Orvotally, then tap &quot;Got It&quot; again.</source>
        <translation>Su dirección de correo electrónico aún no está verificada. Abra el enlace del correo electrónico de Orvotally y luego toque &quot;Entendido&quot; otra vez.</translation>
    </message>
    <message>
        <source>Registration Successful</source>
        <translation>Registro completado</translation>
    </message>
    <message>
        <source>A link was sent to your email address at %1. Click the link to verify your email before you can login to your Orvotally account.</source>
        <translation>Se envió un enlace a su dirección de correo electrónico %1. Haga clic en el enlace para verificar su correo electrónico; después podrá iniciar sesión en su cuenta de Orvotally.</translation>
    </message>
    <message>
        <source>Resend link?</source>
        <translation>¿Reenviar el enlace?</translation>
    </message>
    <message>
        <source>Got It</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>Use another e-mail address</source>
        <translation>Usar otra dirección de correo electrónico</translation>
    </message>
    <message>
        <source>I have verified, sign in</source>
        <translation>Ya verifiqué, iniciar sesión</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>Could not check your verification.</source>
        <translation>No se pudo comprobar su verificación.</translation>
    </message>
</context>
<context>
    <name>ReminderPlan</name>
    <message>
        <source>%1 is %2</source>
        <comment>a biller&apos;s name and its due status</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Due on %1</source>
        <translation>Vence el %1</translation>
    </message>
    <message>
        <source>Due on %1, account ending %2</source>
        <translation>Vence el %1, cuenta terminada en %2</translation>
    </message>
    <message>
        <source>A bill</source>
        <translation>Una factura</translation>
    </message>
</context>
<context>
    <name>SecondaryPage</name>
    <message>
        <source>Back</source>
        <translation>Atrás</translation>
    </message>
</context>
<context>
    <name>SessionStore</name>
    <message>
        <source>Orvotally keeps your settings in %1, which is a symbolic link. It does not write through links, so that your sign-in cannot end up elsewhere. Remove the link and start Orvotally again.</source>
        <translation>Orvotally guarda su configuración en %1, que es un enlace simbólico. No escribe a través de enlaces, para que su inicio de sesión no termine en otro lugar. Elimine el enlace y vuelva a iniciar Orvotally.</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Same as the desktop</source>
        <translation>Igual que el escritorio</translation>
    </message>
    <message>
        <source>The change shows at once on this page and on every screen you open next. Screens already open behind this page keep their language, and what you typed in them, until you close them.</source>
        <translation>El cambio se ve de inmediato en esta página y en cada pantalla que abra después. Las pantallas que ya están abiertas detrás de esta conservan su idioma, y lo que usted escribió en ellas, hasta que las cierre.</translation>
    </message>
    <message>
        <source>Show Orvotally in:</source>
        <translation>Mostrar Orvotally en:</translation>
    </message>
    <message>
        <source>Show Orvotally in</source>
        <translation>Mostrar Orvotally en</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Sign-in</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Recordatorios</translation>
    </message>
    <message>
        <source>Remind me of bills on the desktop</source>
        <translation>Recordarme las facturas en el escritorio</translation>
    </message>
    <message>
        <source>Days ahead:</source>
        <translation>Días de anticipación:</translation>
    </message>
    <message>
        <source> day</source>
        <translation> día</translation>
    </message>
    <message>
        <source> days</source>
        <translation> días</translation>
    </message>
    <message>
        <source>Days ahead</source>
        <translation>Días de anticipación</translation>
    </message>
    <message>
        <source>A reminder comes that many days before a bill is due, again on its due day, and once if it becomes overdue. 0 days: on the due day only.</source>
        <translation>Un recordatorio llega esa cantidad de días antes del vencimiento de una factura, otra vez el día en que vence y una vez más si queda vencida. 0 días: solo el día del vencimiento.</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Keep running in the tray when the window closes</source>
        <translation>Seguir en la bandeja del sistema al cerrar la ventana</translation>
    </message>
    <message>
        <source>This desktop has no tray, so closing the window ends Orvotally.</source>
        <translation>Este escritorio no tiene bandeja del sistema, así que al cerrar la ventana se cierra Orvotally.</translation>
    </message>
    <message>
        <source>Start Orvotally when I log in</source>
        <translation>Abrir Orvotally cuando inicie sesión en el equipo</translation>
    </message>
    <message>
        <source>%1 Check that the folder can be written and try again.</source>
        <translation>%1 Compruebe que se pueda escribir en la carpeta e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Colours:</source>
        <translation>Colores:</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claros</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuros</translation>
    </message>
    <message>
        <source>Same as the desktop follows the desktop&apos;s light or dark setting; where the desktop has none, the colours are light.</source>
        <translation>“Igual que el escritorio” sigue el ajuste claro u oscuro del escritorio; si el escritorio no tiene ninguno, los colores son claros.</translation>
    </message>
</context>
<context>
    <name>Spinner</name>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>StatementPaper</name>
    <message>
        <source>Statement of payments</source>
        <translation>Estado de cuenta de pagos</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Biller</source>
        <translation>Beneficiario</translation>
    </message>
    <message>
        <source>Payment ID</source>
        <translation>ID de pago</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Monto</translation>
    </message>
    <message>
        <source>Payments</source>
        <translation>Pagos</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>1 payment</source>
        <translation>1 pago</translation>
    </message>
    <message>
        <source>%1 payments</source>
        <translation>%1 pagos</translation>
    </message>
    <message>
        <source>No payments match these choices.</source>
        <translation>Ningún pago coincide con estas opciones.</translation>
    </message>
    <message>
        <source>Subtotals by biller</source>
        <translation>Subtotales por beneficiario</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Orvotally statement</source>
        <translation>Estado de cuenta de Orvotally</translation>
    </message>
    <message>
        <source>Orvotally statement for %1</source>
        <translation>Estado de cuenta de Orvotally de %1</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sin nombre)</translation>
    </message>
    <message>
        <source>Prepared for</source>
        <translation>Preparado para</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Prepared on</source>
        <translation>Preparado el</translation>
    </message>
    <message>
        <source>%1, total %2</source>
        <translation>%1, total %2</translation>
    </message>
    <message>
        <source>Total of %1: %2</source>
        <translation>Total de %1: %2</translation>
    </message>
    <message>
        <source>statement</source>
        <translation>estado de cuenta</translation>
    </message>
</context>
<context>
    <name>StripeCheckout</name>
    <message>
        <source>Pay %1</source>
        <comment>the page&apos;s title: the biller</comment>
        <translation>Pagar a %1</translation>
    </message>
    <message>
        <source>Pay $%1</source>
        <translation>Pagar $%1</translation>
    </message>
    <message>
        <source>%1 Payment Successful</source>
        <comment>the biller</comment>
        <translation>Pago a %1 realizado correctamente</translation>
    </message>
    <message>
        <source>Payment unsuccessful, please try again!</source>
        <translation>El pago no se realizó. ¡Inténtelo de nuevo!</translation>
    </message>
</context>
<context>
    <name>Support</name>
    <message>
        <source>No mail program could be opened to write to support.</source>
        <translation>No se pudo abrir un programa de correo para escribir a soporte.</translation>
    </message>
    <message>
        <source>Copy e-mail address</source>
        <translation>Copiar dirección de correo electrónico</translation>
    </message>
    <message>
        <source>No program could be opened to call support.</source>
        <translation>No se pudo abrir un programa para llamar a soporte.</translation>
    </message>
    <message>
        <source>Copy telephone number</source>
        <translation>Copiar número de teléfono</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Correo electrónico:</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Teléfono:</translation>
    </message>
</context>
<context>
    <name>TimeZones</name>
    <message>
        <source>(GMT-10:00) Hawaii</source>
        <translation>(GMT-10:00) Hawái</translation>
    </message>
    <message>
        <source>(GMT-09:00) Alaska</source>
        <translation>(GMT-09:00) Alaska</translation>
    </message>
    <message>
        <source>(GMT-08:00) Pacific Time (US &amp; Canada)</source>
        <translation>(GMT-08:00) Hora del Pacífico (EE. UU. y Canadá)</translation>
    </message>
    <message>
        <source>(GMT-07:00) Arizona</source>
        <translation>(GMT-07:00) Arizona</translation>
    </message>
    <message>
        <source>(GMT-07:00) Mountain Time (US &amp; Canada)</source>
        <translation>(GMT-07:00) Hora de la Montaña (EE. UU. y Canadá)</translation>
    </message>
    <message>
        <source>(GMT-06:00) Central Time (US &amp; Canada)</source>
        <translation>(GMT-06:00) Hora del Centro (EE. UU. y Canadá)</translation>
    </message>
    <message>
        <source>(GMT-05:00) Eastern Time (US &amp; Canada)</source>
        <translation>(GMT-05:00) Hora del Este (EE. UU. y Canadá)</translation>
    </message>
    <message>
        <source>(GMT-05:00) Indiana (East)</source>
        <translation>(GMT-05:00) Indiana (Este)</translation>
    </message>
</context>
<context>
    <name>TokenNotKeptWarning</name>
    <message>
        <source>You will have to sign in at every start. Orvotally does not save your sign-in in the folder %1, because other users can read or write it, and Orvotally was started without the keychain. Make the folder yours only with this command, then start Orvotally again:</source>
        <translation>Tendrá que iniciar sesión cada vez que abra Orvotally. Orvotally no guarda su inicio de sesión en la carpeta %1, porque otros usuarios pueden leerla o escribir en ella, y Orvotally se abrió sin el llavero. Haga que la carpeta sea solo suya con este comando y luego abra Orvotally de nuevo:</translation>
    </message>
    <message>
        <source>You will have to sign in at every start. Orvotally does not save your sign-in in the folder %1, because other users can read or write it, and no keychain answered to keep it instead. Make the folder yours only with this command, then start Orvotally again:</source>
        <translation>Tendrá que iniciar sesión cada vez que abra Orvotally. Orvotally no guarda su inicio de sesión en la carpeta %1, porque otros usuarios pueden leerla o escribir en ella, y ningún llavero respondió para guardarlo en su lugar. Haga que la carpeta sea solo suya con este comando y luego abra Orvotally de nuevo:</translation>
    </message>
    <message>
        <source>The command that makes the folder yours only</source>
        <translation>El comando que hace que la carpeta sea solo suya</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>%1 overdue, %2 due this week</source>
        <translation>Vencidas: %1; vencen esta semana: %2</translation>
    </message>
    <message numerus="yes">
        <source>%n bill(s) overdue</source>
        <translation>
            <numerusform>%n factura vencida</numerusform>
            <numerusform>%n facturas vencidas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bill(s) due this week</source>
        <translation>
            <numerusform>%n factura vence esta semana</numerusform>
            <numerusform>%n facturas vencen esta semana</numerusform>
        </translation>
    </message>
    <message>
        <source>No bills due this week</source>
        <translation>No hay facturas que venzan esta semana</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>the tray&apos;s tooltip: the application&apos;s name and the bills due</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <comment>a bill in the tray menu: its biller and when it is due</comment>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Open Orvotally</source>
        <translation>Abrir Orvotally</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>WalletBalance</name>
    <message>
        <source>Try again</source>
        <translation>Intentar de nuevo</translation>
    </message>
    <message>
        <source>Loading the balance</source>
        <translation>Cargando el saldo</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>Balance unavailable</source>
        <translation>Saldo no disponible</translation>
    </message>
</context>
<context>
    <name>WalletStripeCheckout</name>
    <message>
        <source>Wallet Top-Up</source>
        <translation>Recarga de la billetera</translation>
    </message>
    <message>
        <source>Add $%1 to Wallet</source>
        <translation>Agregar $%1 a la billetera</translation>
    </message>
    <message>
        <source>Orvo Wallet</source>
        <translation>Orvo Wallet</translation>
    </message>
    <message>
        <source>Wallet top-up receipt</source>
        <translation>Recibo de recarga de la billetera</translation>
    </message>
    <message>
        <source>$%1 Added to Orvo Wallet Successfully</source>
        <translation>Se agregaron $%1 a Orvo Wallet correctamente</translation>
    </message>
    <message>
        <source>Wallet top-up unsuccessful, please try again!</source>
        <translation>La recarga de la billetera no se realizó. ¡Inténtelo de nuevo!</translation>
    </message>
</context>
<context>
    <name>WelcomeScreen</name>
    <message>
        <source>Press any key or click to go on</source>
        <translation>Pulse cualquier tecla o haga clic para continuar</translation>
    </message>
    <message>
        <source>Welcome to Orvotally</source>
        <translation>Le damos la bienvenida a Orvotally</translation>
    </message>
    <message>
        <source>Are you sure you want to exit Orvotally?</source>
        <translation>¿Seguro que desea salir de Orvotally?</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Sí</translation>
    </message>
</context>
<context>
    <name>atomic_save</name>
    <message>
        <source>The disk is full</source>
        <translation>El disco está lleno</translation>
    </message>
    <message>
        <source>Your disk quota is used up</source>
        <translation>Su cuota de disco está agotada</translation>
    </message>
    <message>
        <source>You do not have permission to save there</source>
        <translation>No tiene permiso para guardar allí</translation>
    </message>
    <message>
        <source>The disk is read-only</source>
        <translation>El disco es de solo lectura</translation>
    </message>
    <message>
        <source>The folder does not exist</source>
        <translation>La carpeta no existe</translation>
    </message>
    <message>
        <source>A folder of that name is in the way</source>
        <translation>Ya hay una carpeta con ese nombre</translation>
    </message>
    <message>
        <source>The name is too long</source>
        <translation>El nombre es demasiado largo</translation>
    </message>
    <message>
        <source>The disk could not be written</source>
        <translation>No se pudo escribir en el disco</translation>
    </message>
    <message>
        <source>The file is too large for the disk</source>
        <translation>El archivo es demasiado grande para el disco</translation>
    </message>
    <message>
        <source>%1 could not be saved in %2: %3. Choose another folder and try again.</source>
        <translation>No se pudo guardar %1 en %2: %3. Elija otra carpeta e inténtelo de nuevo.</translation>
    </message>
</context>
<context>
    <name>calendar_file</name>
    <message>
        <source>%1 bill due today</source>
        <translation>La factura de %1 vence hoy</translation>
    </message>
    <message>
        <source>%1 bill due tomorrow</source>
        <translation>La factura de %1 vence mañana</translation>
    </message>
    <message>
        <source>%1 bill due in %2 days</source>
        <translation>La factura de %1 vence en %2 días</translation>
    </message>
    <message>
        <source>%1 bill due</source>
        <translation>Vence la factura de %1</translation>
    </message>
</context>
<context>
    <name>client_start</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>email_validator</name>
    <message>
        <source>Email cannot be empty!</source>
        <translation>¡El correo electrónico no puede estar vacío!</translation>
    </message>
    <message>
        <source>Enter a valid email address!</source>
        <translation>¡Ingrese una dirección de correo electrónico válida!</translation>
    </message>
</context>
<context>
    <name>password_validator</name>
    <message>
        <source>Enter your password!</source>
        <translation>¡Ingrese su contraseña!</translation>
    </message>
    <message>
        <source>You have not entered a password!</source>
        <translation>¡No ha ingresado una contraseña!</translation>
    </message>
    <message>
        <source>Password too short. Must be at least 8 characters</source>
        <translation>Contraseña demasiado corta. Debe tener al menos 8 caracteres</translation>
    </message>
    <message>
        <source>Password must contain at least a special character e.g &apos;@&apos;</source>
        <translation>La contraseña debe contener al menos un carácter especial, p. ej. &apos;@&apos;</translation>
    </message>
    <message>
        <source>The passwords do not match!</source>
        <translation>¡Las contraseñas no coinciden!</translation>
    </message>
</context>
<context>
    <name>payment_outcome</name>
    <message>
        <source>We could not confirm this payment. Check your payment history before you pay again.</source>
        <translation>No pudimos confirmar este pago. Revise su historial de pagos antes de volver a pagar.</translation>
    </message>
    <message>
        <source>Your card was declined. Try another card or call your bank.</source>
        <translation>Su tarjeta fue rechazada. Pruebe con otra tarjeta o llame a su banco.</translation>
    </message>
    <message>
        <source>Your card does not have enough funds for this payment.</source>
        <translation>Su tarjeta no tiene fondos suficientes para este pago.</translation>
    </message>
    <message>
        <source>Your card has expired.</source>
        <translation>Su tarjeta ha expirado.</translation>
    </message>
    <message>
        <source>The CVV does not match the card.</source>
        <translation>El CVV no coincide con la tarjeta.</translation>
    </message>
    <message>
        <source>The card number is not correct.</source>
        <translation>El número de tarjeta no es correcto.</translation>
    </message>
    <message>
        <source>The expiry date is not valid.</source>
        <translation>La fecha de expiración no es válida.</translation>
    </message>
    <message>
        <source>Your Orvo Wallet balance is too low for this payment. Add funds and try again.</source>
        <translation>El saldo de su Orvo Wallet no alcanza para este pago. Agregue fondos e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>The amount is not valid.</source>
        <translation>El monto no es válido.</translation>
    </message>
</context>
<context>
    <name>readable</name>
    <message>
        <source>Unknown date</source>
        <translation>Fecha desconocida</translation>
    </message>
    <message>
        <source>MMM d, yyyy</source>
        <translation>d MMM yyyy</translation>
    </message>
</context>
</TS>
